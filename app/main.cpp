#include <cstdio>

int main() {
    std::puts("tessera: headless build; the application shell is not wired in yet.");
    return 0;
}
