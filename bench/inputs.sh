# shellcheck shell=bash
# Sourced by scripts/bench: makes the inputs of the benchmarks. Each function writes its file (or
# folder) at the path it is given; the numbers come from a fixed seed, so every run makes the same
# bytes.

# Extended Gerber of about `megabytes` MB: a format statement, a few apertures, then draws, moves
# and flashes in blocks of a line each, with an aperture change now and then.
#   X12345Y67890D01*
make_gerber() {
    local path=$1 megabytes=$2
    awk -v bytes="$((megabytes * 1000000))" 'BEGIN {
        srand(1);
        print "G04 A plane of copper and pads*";
        print "%FSLAX24Y24*%"; print "%MOIN*%";
        print "%ADD10C,0.010*%"; print "%ADD11C,0.025*%"; print "%ADD12R,0.060X0.040*%";
        print "%ADD13O,0.080X0.050*%"; print "%ADD14C,0.070*%";
        print "G01*"; print "D10*";
        written = 0;
        while (written < bytes) {
            if (rand() < 0.0005) { line = sprintf("D%d*", 10 + int(rand() * 5)); }
            else {
                r = rand();
                code = r < 0.80 ? "D01" : (r < 0.95 ? "D02" : "D03");
                line = sprintf("X%dY%d%s*", int(rand() * 90000), int(rand() * 90000), code);
            }
            print line;
            written += length(line) + 1;
        }
        print "M02*";
    }' > "$path"
}

# An Excellon drill file of about `megabytes` MB: its header with inches, leading zeros kept and
# twenty tools, then holes, one to a line, tool after tool.
#   T01C0.0120
#   X012345Y067890
make_drill() {
    local path=$1 megabytes=$2
    awk -v bytes="$((megabytes * 1000000))" 'BEGIN {
        srand(2);
        print "M48"; print ";FILE_FORMAT=2:4"; print "INCH,LZ";
        for (t = 1; t <= 20; t++) printf "T%02dC%.4f\n", t, 0.008 + t * 0.004;
        print "%"; print "G90"; print "G05";
        written = 0; tool = 0;
        while (written < bytes) {
            if (written >= tool * bytes / 20 && tool < 20) { tool++; printf "T%02d\n", tool; }
            line = sprintf("X%06dY%06d", int(rand() * 90000), int(rand() * 90000));
            print line;
            written += length(line) + 1;
        }
        print "M30";
    }' > "$path"
}

# Text of about `megabytes` MB that is no CAM file: a STEP model, entity after entity.
#   #12=CARTESIAN_POINT('',(12.5,3.25,0.));
make_step() {
    local path=$1 megabytes=$2
    awk -v bytes="$((megabytes * 1000000))" 'BEGIN {
        srand(3);
        print "ISO-10303-21;";
        print "HEADER;";
        print "FILE_DESCRIPTION((\x27a printed circuit board\x27),\x272;1\x27);";
        print "FILE_NAME(\x27board.step\x27,\x272024-05-14T09:30:00\x27,(\x27\x27),(\x27\x27),\x27\x27,\x27\x27,\x27\x27);";
        print "FILE_SCHEMA((\x27AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }\x27));";
        print "ENDSEC;";
        print "DATA;";
        written = 0; n = 0;
        while (written < bytes) {
            n++;
            k = n % 6;
            if (k == 0) line = sprintf("#%d=CARTESIAN_POINT(\x27\x27,(%.3f,%.3f,%.3f));", n, rand() * 100, rand() * 80, rand() * 1.6);
            else if (k == 1) line = sprintf("#%d=DIRECTION(\x27\x27,(0.,0.,1.));", n);
            else if (k == 2) line = sprintf("#%d=AXIS2_PLACEMENT_3D(\x27\x27,#%d,#%d,#%d);", n, n - 2, n - 1, n - 1);
            else if (k == 3) line = sprintf("#%d=VECTOR(\x27\x27,#%d,%.4f);", n, n - 2, rand() * 10);
            else if (k == 4) line = sprintf("#%d=EDGE_CURVE(\x27\x27,#%d,#%d,#%d,.T.);", n, n - 4, n - 3, n - 1);
            else line = sprintf("#%d=ADVANCED_FACE(\x27\x27,(#%d),#%d,.F.);", n, n - 1, n - 3);
            print line;
            written += length(line) + 1;
        }
        print "ENDSEC;";
        print "END-ISO-10303-21;";
    }' > "$path"
}

# Text of about `megabytes` MB that is no CAM file: a report, lines of words and numbers.
#   pad 12.500 via 317 clearance 0.254 total
make_report() {
    local path=$1 megabytes=$2
    awk -v bytes="$((megabytes * 1000000))" 'BEGIN {
        srand(5);
        split("the board layer copper drill net pin pad track via width clearance total report value", w, " ");
        written = 0;
        while (written < bytes) {
            line = "";
            k = 3 + int(rand() * 8);
            for (i = 0; i < k; i++) {
                r = rand();
                if (r < 0.4) line = line sprintf("%.3f ", rand() * 100);
                else if (r < 0.7) line = line int(rand() * 1000) " ";
                else line = line w[1 + int(rand() * 15)] " ";
            }
            print line;
            written += length(line) + 1;
        }
    }' > "$path"
}

# One line of about `megabytes` MB of words and numbers, with no line end at all.
make_one_line() {
    local path=$1 megabytes=$2
    awk -v bytes="$((megabytes * 1000000))" 'BEGIN {
        srand(6);
        written = 0;
        while (written < bytes) {
            piece = sprintf("%d %.3f word ", int(rand() * 1000), rand() * 10);
            printf "%s", piece;
            written += length(piece);
        }
    }' > "$path"
}

# `megabytes` MB of zero bytes, as a copy of an empty disk holds them.
make_zeros() {
    head -c "$(($2 * 1000000))" /dev/zero > "$1"
}

# `megabytes` MB of bytes that look random: a counter enciphered with a fixed key.
make_random() {
    head -c "$(($2 * 1000000))" /dev/zero |
        openssl enc -aes-128-ctr -nosalt -K 000102030405060708090a0b0c0d0e0f -iv 0 2> /dev/null |
        head -c "$(($2 * 1000000))" > "$1"
}

# A job of four small Gerber layers.
make_small_job() {
    local folder=$1
    mkdir -p "$folder"
    awk -v folder="$folder" 'BEGIN {
        srand(7);
        split("gtl gbl gts gko", layers, " ");
        for (l = 1; l <= 4; l++) {
            path = folder "/job." layers[l];
            print "G04 job layer*" > path; print "%FSLAX24Y24*%" > path; print "%MOIN*%" > path;
            print "%ADD10C,0.010*%" > path; print "D10*" > path;
            for (i = 0; i < 200; i++)
                printf "X%dY%d%s*\n", int(rand() * 40000), int(rand() * 30000), rand() < 0.8 ? "D01" : "D02" > path;
            print "M02*" > path;
            close(path);
        }
    }'
}

# A list of `count` apertures as a photoplotter report writes it, from D10 on:
#   D10 ROUND 0.010
#   D13 RECTANGLE 0.080 0.040
make_aperture_list() {
    local path=$1 count=$2
    awk -v count="$count" 'BEGIN {
        print "Photoplot Aperture Report - board BENCH-1 rev A";
        print ""; print "Gerber Data Format"; print "==================";
        print ""; print " Coordinates : Absolute"; print " Units : Inches";
        print " Suppress zeros : Leading"; print " Number Format : 2.4"; print "";
        print "Aperture Table - Dimensions in inches";
        print "=====================================";
        print ""; print "Dcode    Shape     Width/O.D. Height/I.D.     OTHER";
        split("ROUND SQUARE RECTANGLE OBLONG THERMAL TARGET DIAMOND", shapes, " ");
        for (i = 0; i < count; i++) {
            shape = shapes[i % 7 + 1];
            size = 0.005 + (i % 200) * 0.001;
            if (shape == "RECTANGLE" || shape == "OBLONG" || shape == "DIAMOND")
                printf "D%d %s %.3f %.3f\n", 10 + i, shape, size * 2, size;
            else
                printf "D%d %s %.3f\n", 10 + i, shape, size;
        }
    }' > "$path"
}

# A folder of `boards` boards, ten files each: seven small Gerber layers, two drill files and the
# aperture list of the board.
make_import_folder() {
    local folder=$1 boards=$2
    mkdir -p "$folder"
    awk -v folder="$folder" -v boards="$boards" '
    function gerber(path, units, draws,   i, d, scale) {
        scale = units == "mm" ? 25.4 : 1;
        print "G04 board layer*" > path;
        print "%FSLAX24Y24*%" > path;
        print (units == "mm" ? "%MOMM*%" : "%MOIN*%") > path;
        print "%ADD10C,0.010*%" > path; print "%ADD11R,0.060X0.040*%" > path;
        print "D10*" > path;
        for (i = 0; i < draws; i++) {
            d = rand() < 0.8 ? "D01" : "D02";
            printf "X%dY%d%s*\n", int(rand() * 40000 * scale), int(rand() * 30000 * scale), d > path;
        }
        print "M02*" > path;
        close(path);
    }
    function drill(path, holes,   i) {
        print "M48" > path; print "INCH,TZ" > path;
        print "T1C0.0120" > path; print "T2C0.0350" > path;
        print "%" > path; print "T1" > path;
        for (i = 0; i < holes; i++) {
            if (i == int(holes / 2)) print "T2" > path;
            printf "X%dY%d\n", 1000 + int(rand() * 39000), 1000 + int(rand() * 29000) > path;
        }
        print "M30" > path;
        close(path);
    }
    function apertures(path,   i) {
        print "Photoplot Aperture Report" > path;
        print " Units : Inches" > path; print "" > path;
        print "Dcode    Shape     Width/O.D. Height/I.D.     OTHER" > path;
        print "D10 ROUND 0.010" > path; print "D11 RECTANGLE 0.060 0.040" > path;
        print "D12 ROUND 0.025" > path; print "D13 OBLONG 0.080 0.050" > path;
        close(path);
    }
    BEGIN {
        srand(4);
        split("gtl gbl gts gbs gto gbo gko", layers, " ");
        for (b = 1; b <= boards; b++) {
            name = sprintf("%s/board%05d", folder, b);
            for (l = 1; l <= 7; l++)
                gerber(name "." layers[l], b % 4 == 0 ? "mm" : "in", 100 + int(rand() * 300));
            drill(name ".drl", 50 + int(rand() * 150));
            drill(name "-npth.drl", 5 + int(rand() * 20));
            apertures(name ".lst");
        }
    }'
}
