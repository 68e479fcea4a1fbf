/*
 * Makes repeatable garbled input: CopiesOf hands each clone of a text to Spoil, and every choice
 * comes from one generator left at its default seed, so a second call on the same object goes on
 * in the sequence instead of starting over.
 */
#pragma once

#include <random>
#include <string>
#include <vector>

// Spoils files as a bad disk, a broken transfer or a careless hand would, in the same way at every run.
class Damage {
public:
    // `count` spoilt copies, with up to three faults each.
    std::vector<std::string> CopiesOf(const std::string& bytes, size_t count)
    {
        std::vector<std::string> copies(count, bytes);
        // A copy that has become empty gets no more faults, because Below(0) would divide by zero.
        for (std::string& copy : copies)
            for (size_t faults = 1 + Below(3); faults > 0 && !copy.empty(); --faults)
                Spoil(copy);
        return copies;
    }

private:
    static constexpr std::string_view kDigits = "0123456789.";
    static constexpr std::string_view kSyntax = "0123456789-.,;*%e\n XD([=";
    static constexpr const char* kAbsurdNumbers[] = {
        "0",   "-1",  "0.00001", "65536", "999999", "2147483648", "-2147483649", "99999999999999999999",
        "nan", "inf", "1e-300",  "1e38",  "1e308",  "1e999"};

    size_t Below(size_t bound) { return m_random() % bound; }

    void Spoil(std::string& bytes)
    {
        const size_t at = Below(bytes.size()), choice = Below(1000);
        switch (Below(8)) {
        case 0: bytes.resize(at); break;
        case 1: bytes[at] ^= static_cast<char>(1 << choice % 8); break;
        case 2: bytes.replace(at, choice % 3, 1, kSyntax[Below(kSyntax.size())]); break;
        case 3: bytes.insert(at, bytes.substr(Below(bytes.size()), choice % 40)); break;
        // Four of the eight cases land here, so half the faults go for numbers. With `at` on the
        // second digit of "110", 1e38 makes it "11e38"; with no digit from `at` on, nothing
        // changes.
        default:
            if (const size_t number = bytes.find_first_of(kDigits, at); number != bytes.npos)
                bytes.replace(number, bytes.find_first_not_of(kDigits, number) - number,
                              kAbsurdNumbers[choice % std::size(kAbsurdNumbers)]);
        }
    }

    std::minstd_rand m_random;
};
