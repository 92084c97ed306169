#pragma once
// Who this program is, for the toolkit: its name, its data folder, its word
// file. Every program that works on the game's files (the game, the word tool,
// tests and benchmarks) installs it first thing.

struct TProgramIdentity;

const TProgramIdentity& QuorvelIdentity();
void InstallQuorvelIdentity();
