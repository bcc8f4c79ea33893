// Process entry: runs the main task until it returns.
int main() { return 0; }
