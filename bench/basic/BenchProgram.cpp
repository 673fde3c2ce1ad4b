/*
 * Builds the two areas the benchmarks decode: BASIC source for 600 numbered lines, tokenized into
 * a program area, and a variables area of records appended one after another.
 */
#include "BenchProgram.h"

#include "BasicTokenizer.h"
#include "VariableEncoder.h"

#include <string>

namespace varnex::bench {

ByteString BenchProgramArea() {
    std::string source;
    for (int i = 1; i <= 600; ++i) {
        const std::string n = std::to_string(i * 10);
        // The variable cycles through the alphabet from 'b': i = 1 gives b, i = 25 gives z, i = 26
        // gives a.
        const std::string v = std::string(1, static_cast<char>('a' + i % 26));
        source += n + " LET " + v + "=" + n + ": PRINT AT " + std::to_string(i % 22) + "," +
                  std::to_string(i % 32) + ";\"\\{16}\\{2}Line " + n + "\";" + v + ": IF " + v +
                  ">=.5 THEN GO TO " + std::to_string(i * 10 + 10) + "\n";
    }
    return zxbuild::TokenizeBasicProgram(source);
}

ByteString BenchVariablesArea() {
    using namespace zxbuild;
    ByteString out;
    std::vector<double> values;
    for (int i = 0; i < 100; ++i)
        values.push_back(i * 1.25 - 40);
    for (char c = 'a'; c <= 'z'; ++c)
        out += EncodeNumberVariable(std::string(1, c), c * 3.5);
    out += EncodeNumberVariable("counter", 12345) + EncodeNumberVariable("ratio", 0.125);
    out += EncodeStringVariable('s', "\x10\x02"
                                     "Benchmark string with a colour control");
    out += EncodeNumberArray('m', {10, 10}, values);
    out += EncodeCharArray('t', {10, 20}, std::string(200, 'x'));
    out += EncodeForNextVariable('i', 5, 600, 1, 6000, 2);
    return out;
}

} // namespace varnex::bench
