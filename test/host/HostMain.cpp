// Runs the host check and returns its result as exit status.
int runHost();

int main() { return runHost(); }
