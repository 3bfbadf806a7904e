#pragma once

/* The write guard of the fuzz targets: see write_guard.c. */

#ifdef __cplusplus
extern "C" {
#endif

/* Writes inside `folder` (an existing folder; symbolic links in its path are resolved) are
 * allowed. At most eight folders. */
void kv_write_guard_allow(const char* folder);
/* While on, a write anywhere else ends the process with a report. */
void kv_write_guard_arm(int on);

#ifdef __cplusplus
}
#endif
