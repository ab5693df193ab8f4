// The stand-in host's entry point; the command line and start-up live beside it.
int main() { return 0; }
