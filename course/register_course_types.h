#pragma once

// Registers the course elements' components (idempotent).
void register_course_types();
