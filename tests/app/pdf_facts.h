#pragma once

// What the tests read from a PDF file that the program wrote: the page
// count, the paper size and the size of the embedded picture. Qt writes
// these dictionary entries in plain text.

#include <QSize>
#include <regex>
#include <string>

namespace nubara::testing {

struct PdfFacts {
  bool isPdf = false;
  int pages = 0;      // page objects
  QSize paper;        // the first page's media box, in points
  QSize picture;      // the first image's size, in pixels
  std::string title;  // the document title, when in ASCII or UTF-16BE of ASCII
};

inline PdfFacts pdfFacts(const std::string& bytes) {
  PdfFacts facts;
  facts.isPdf = bytes.rfind("%PDF-", 0) == 0;
  const std::regex page(R"(/Type\s*/Page[^s])");
  facts.pages = static_cast<int>(std::distance(
      std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
  std::smatch match;
  if (std::regex_search(bytes, match, std::regex(R"(/MediaBox\s*\[0 0 ([0-9.]+) ([0-9.]+)\])"))) {
    facts.paper = QSize(std::stoi(match[1]), std::stoi(match[2]));
  }
  if (std::regex_search(bytes, match, std::regex(R"(/Width (\d+)\s*/Height (\d+))"))) {
    facts.picture = QSize(std::stoi(match[1]), std::stoi(match[2]));
  }
  if (std::regex_search(bytes, match, std::regex(R"(/Title \(([^)]*)\))"))) {
    for (char c : std::string(match[1])) {
      if (c >= 0x20 && c < 0x7f && c != '\\') facts.title += c;  // UTF-16 leaves its NULs out
    }
  }
  return facts;
}

}  // namespace nubara::testing
