#pragma once
// What the content checker found: one problem per entry, each naming the file, the place in it (a
// step, a row, a frame) and the member, so an author can go straight to it.
#include <cstdio>
#include <string>
#include <vector>

namespace checker {

struct Problem {
    std::string File;
    std::string Where;
    std::string Member;
    std::string Message;
};

class Problems {
public:
    void Add(std::string file, std::string where, std::string member, std::string message);
    bool Empty() const { return m_List.empty(); }
    const std::vector<Problem>& List() const { return m_List; }
    /// One line per problem: "file: where: member: message".
    void Print(std::FILE* out) const;

private:
    std::vector<Problem> m_List;
};

}
