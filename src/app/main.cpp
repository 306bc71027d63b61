// The game starts here once the host can open a window; until then there is nothing to start.
int main() {
    return 0;
}
