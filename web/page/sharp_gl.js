// The sharp fill drawn by a GPU through WebGL 2: the frame's colour
// indices and the palette go up as textures (only the rows that changed),
// and a fragment shader mixes each shown pixel as the desktop's sharp fill
// does, in the same whole numbers: the picture is the desktop's, pixel for
// pixel, at the size it is shown in device pixels, and the browser copies
// it to the screen without scaling it again.
'use strict';

// A drawer on `canvas`, or null where the browser has no WebGL 2 or draws
// it in software: a software WebGL costs a browser without a GPU several
// milliseconds of its GPU process a frame whatever it draws, more than the
// engine's own fill put into a canvas (the page's other way). `palette`:
// the 16 colours as RGBA bytes. `lost`: called once if the browser takes
// the context away.
// eslint-disable-next-line no-unused-vars
function moirelightSharpGl(canvas, width, height, palette, lost) {
  const gl = canvas.getContext('webgl2', {
    alpha: false, antialias: false, depth: false, stencil: false,
    failIfMajorPerformanceCaveat: true,
  });
  if (!gl) return null;
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  const renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
  if (/SwiftShader|llvmpipe|softpipe|software/i.test(renderer)) {
    gl.getExtension('WEBGL_lose_context')?.loseContext();  // its memory goes now
    return null;
  }

  // Output pixel x of `out` showing `size` frame pixels repeated `s` times:
  // its centre in the repeated picture lies between repeated pixels
  // `left` and `left + 1`; it mixes frame pixel `at` with `weight` 256ths
  // of `next`. Whole numbers throughout, as present/sharp_scale.cpp has it.
  const fragment = `#version 300 es
    precision highp float;
    precision highp int;
    precision highp usampler2D;
    uniform usampler2D indices;
    uniform usampler2D colours;
    uniform ivec2 picture;  // the shown size, device pixels
    uniform int scale;      // the whole multiple smoothed down from
    out vec4 shown;

    ivec3 tap(int x, int out_size, int size, int s) {
      int repeated = size * s;
      int num = (2 * x + 1) * repeated - out_size;
      int den = 2 * out_size;
      int left = num / den, rem = num - left * den;
      int at = left / s;
      int next = min(left + 1, repeated - 1) / s;
      if (next == at) return ivec3(at, at, 0);
      return ivec3(at, next, (rem * 256 + out_size) / den);
    }

    uvec3 colour(int x, int y) {
      uint index = texelFetch(indices, ivec2(x, y), 0).r & 15u;
      return texelFetch(colours, ivec2(int(index), 0), 0).rgb;
    }

    uvec3 mixed(uvec3 a, uvec3 b, int weight) {
      uint w = uint(weight);
      return (a * (256u - w) + b * w + 128u) >> 8;
    }

    void main() {
      int x = int(gl_FragCoord.x), y = picture.y - 1 - int(gl_FragCoord.y);
      ivec3 across = tap(x, picture.x, ${width}, scale);
      ivec3 down = tap(y, picture.y, ${height}, scale);
      uvec3 upper = mixed(colour(across.x, down.x), colour(across.y, down.x), across.z);
      uvec3 lower = mixed(colour(across.x, down.y), colour(across.y, down.y), across.z);
      shown = vec4(vec3(mixed(upper, lower, down.z)) / 255.0, 1.0);
    }`;
  const vertex = `#version 300 es
    const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }`;

  function compile(type, source) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    return shader;
  }
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl.VERTEX_SHADER, vertex));
  gl.attachShader(program, compile(gl.FRAGMENT_SHADER, fragment));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
  gl.useProgram(program);

  function texture(unit, w, h, format, internal, data) {
    gl.activeTexture(gl.TEXTURE0 + unit);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    for (const p of [gl.TEXTURE_MIN_FILTER, gl.TEXTURE_MAG_FILTER]) gl.texParameteri(gl.TEXTURE_2D, p, gl.NEAREST);
    gl.texStorage2D(gl.TEXTURE_2D, 1, internal, w, h);
    if (data) gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, w, h, format, gl.UNSIGNED_BYTE, data);
  }
  gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
  texture(1, 16, 1, gl.RGBA_INTEGER, gl.RGBA8UI, palette);
  texture(0, width, height, gl.RED_INTEGER, gl.R8UI, null);  // left bound to unit 0
  gl.uniform1i(gl.getUniformLocation(program, 'indices'), 0);
  gl.uniform1i(gl.getUniformLocation(program, 'colours'), 1);
  const pictureAt = gl.getUniformLocation(program, 'picture');
  const scaleAt = gl.getUniformLocation(program, 'scale');
  gl.bindVertexArray(gl.createVertexArray());

  let gone = false;
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    if (gone) return;
    gone = true;
    lost();
  });

  return {
    // Frame rows [first, end) from `indices` (the whole frame's), then the
    // picture at `w` x `h` smoothed down from whole multiple `s`.
    draw(indices, first, end, w, h, s) {
      if (gone) return;
      if (end > first)
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, first, width, end - first, gl.RED_INTEGER,
                         gl.UNSIGNED_BYTE, indices.subarray(first * width, end * width));
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      gl.viewport(0, 0, w, h);
      gl.uniform2i(pictureAt, w, h);
      gl.uniform1i(scaleAt, s);
      gl.drawArrays(gl.TRIANGLES, 0, 3);
    },
  };
}
