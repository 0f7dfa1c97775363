#pragma once

// The game file reader is four pieces, each in a file of its own here:
//
//   scan.h            number and byte scanning primitives
//   tokenizer.h       the two tokenizers, which read any line
//   canonical_form.h  the fast paths: recognisers of the canonical form
//   game_file_reader.cpp (one folder up)
//                     the reader proper: the walk over the lines, the
//                     dispatch on keywords, and each line kind's rule
//
// Words used in these files:
//   canonical form  the exact bytes the game file writer gives: one space
//                   after the keyword, each number an optional '-' and one
//                   to nine digits, each item ending at a comma but the last.
//   fast path       reading a line in the canonical form where it stands,
//                   without the tokenizer; it gives the same values the
//                   tokenizer would, and refuses any other line.
//   reused          play rows, texts and buffers kept from an earlier
//                   reading so that a batch does not allocate them again.
//
// This header is internal to the core and its tests.

namespace nubara::reader {

// Whether parse() takes the fast paths (the default). A test turns them
// off to hold every case to the tokenizers alone; the record and the
// diagnostics must come out the same either way.
bool fastPathsEnabled();
void setFastPathsEnabled(bool enabled);

}  // namespace nubara::reader
