#pragma once

// Where the beam must aim, in the plane that touches the cylinder along its top line, to hit the point that
// lies `arc` mm round the surface from that line.
float ProjectCoordOnCylinder(float arc, float focus, float diameter);
