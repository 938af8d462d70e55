"""The engine's seeded generator (engine/core/random.cpp: PCG32 XSH RR 64/32 and its integer
mapping), so the course planner can tell which pieces the assembler will draw for a seed
without running the editor. The rebuild checks every assembled course against the plan, so a
drift between the two shows at once."""

MASK64 = (1 << 64) - 1
MULTIPLIER = 6364136223846793005
INCREMENT = 1442695040888963407


class Random:
    def __init__(self, seed=1):
        self.state = 0
        self.next_u32()
        self.state = (self.state + seed) & MASK64
        self.next_u32()

    def next_u32(self):
        old = self.state
        self.state = (old * MULTIPLIER + INCREMENT) & MASK64
        xorshifted = (((old >> 18) ^ old) >> 27) & 0xFFFFFFFF
        rot = old >> 59
        return ((xorshifted >> rot) | (xorshifted << ((-rot) & 31))) & 0xFFFFFFFF

    def range_int(self, lo, hi):
        """Uniform in [lo, hi); lo, drawing nothing, when hi <= lo."""
        if hi <= lo:
            return lo
        span = hi - lo
        threshold = ((1 << 32) - span) % span
        r = self.next_u32()
        while r < threshold:
            r = self.next_u32()
        return lo + r % span
