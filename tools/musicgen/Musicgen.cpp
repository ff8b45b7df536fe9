/*
 * Turns a score file into an OGG file in one pass: read, parse, render, encode, write, then print
 * a summary. Whatever a stage throws as a std::exception ends in one handler, so the output file
 * is not opened until encoding has succeeded and a faulty score leaves an earlier result
 * untouched.
 */
#include "Musicgen.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "OggWriter.h"
#include "Score.h"
#include "Synth.h"

namespace musicgen {

int runMusicgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: musicgen SCORE OUT.ogg\n";
        return 2;
    }
    const std::string& scoreFile = args[0];
    const std::string& outFile = args[1];
    try {
        std::ifstream in(scoreFile, std::ios::binary);
        if (!in) {
            err << "musicgen: cannot read " << scoreFile << '\n';
            return 1;
        }
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        const Score score = parseScore(text, scoreFile);
        const std::vector<float> samples = render(score);
        const std::string ogg = encodeOgg(samples, score.sampleRate, score.quality);
        std::ofstream file(outFile, std::ios::binary | std::ios::trunc);
        file.write(ogg.data(), static_cast<std::streamsize>(ogg.size()));
        // Closed before the test, since buffered bytes may reach the disk only now and a full disk
        // would show up here.
        file.close();
        if (!file) {
            err << "musicgen: cannot write " << outFile << '\n';
            return 1;
        }
        std::ostringstream line;
        // Three significant digits, not three decimals: 12.3456 prints as 12.3.
        line.precision(3);
        // Samples are mono, so 220500 of them at 22050 Hz are 10 s. The KiB figure is rounded
        // down, and a file under 1024 bytes shows 0.
        line << outFile << ": " << static_cast<double>(samples.size()) / score.sampleRate << " s, "
             << ogg.size() / 1024 << " KiB\n";
        out << line.str();
        return 0;
    } catch (const std::exception& failure) {
        err << "musicgen: " << failure.what() << '\n';
        return 1;
    }
}

}  // namespace musicgen
