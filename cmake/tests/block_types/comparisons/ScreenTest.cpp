// Stands for a differential test of its own: it names the block type it compares.
const char* const compared = "Test Lamp";
