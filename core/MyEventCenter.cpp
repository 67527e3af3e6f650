/*
 * Holds the event table, created on first use, and fills the numbered marks of the error texts.
 */
#include "core/MyEventCenter.h"

std::map<MyEventType, MyEventCenter::Entry>& MyEventCenter::Table() {
    static std::map<MyEventType, Entry> table;
    return table;
}

std::string MyEventCenter::Format(std::string text, const std::string& a, const std::string& b,
                                  const std::string& c) {
    const std::string values[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.replace(at, mark.size(), values[i]);
            // Continues behind the inserted value; a value that itself contains "{0}" would
            // otherwise be found again without end.
            at += values[i].size();
        }
    }
    return text;
}
