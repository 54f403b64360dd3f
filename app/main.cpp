// The desktop app: for now, the platform's start.
int main() { return 0; }
