// Benchmarks of the editing operations, each with its full change frame.
#pragma once

class BenchSummary;

// Insert, undo, redo against a save of the same chart; renumber and paste
// on a large chart against a small one.
void MeasureEdits(BenchSummary& s);
