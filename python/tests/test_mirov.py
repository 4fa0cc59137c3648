"""The Python module against the numbers of the windows and the command line."""

import json
import os
import subprocess

import numpy as np
import pytest

import mirov

ALUMINIUM = dict(sg=225)


def aluminium():
    return mirov.Cell(4.05, 4.05, 4.05, 90, 90, 90, **ALUMINIUM)


def test_cell_follows_its_space_group():
    cell = mirov.Cell(3, 1, 1, 1, 1, 1, sg=221)
    assert cell.constants == (3, 3, 3, 90, 90, 90)
    assert cell.lattice == "P"
    al = aluminium()
    assert al.lattice == "F"
    assert al.reciprocal[0] == pytest.approx(1 / 4.05, rel=1e-5)
    assert al.volume == pytest.approx(4.05 ** 3, rel=1e-5)


@pytest.mark.parametrize(
    "args, kwargs, said",
    [
        ((4, 0, 4, 90, 90, 90), {}, "all six constants"),
        ((4, 4, 4, 120, 120, 120), {}, "describe no cell"),
        ((4, 4, 4, 90, 90, 90), {"setting": "xyz"}, 'axis setting "xyz"'),
        ((4, 4, 4, 90, 90, 90), {"sg": 231}, "space-group number 231"),
        ((4, 4, 4, 90, 90, 90), {"lattice": "Q"}, 'lattice letter "Q"'),
    ],
)
def test_bad_cells_raise_the_status_sentence(args, kwargs, said):
    with pytest.raises(ValueError, match=said):
        mirov.Cell(*args, **kwargs)


def test_cell_files(tmp_path):
    good = tmp_path / "al.cel"
    good.write_text('4.05,4.05,4.05,90,90,90,"F",225,"abc"\n')
    assert mirov.Cell.from_file(str(good)).lattice == "F"
    broken = tmp_path / "broken.cel"
    broken.write_text("4.05,\n")
    with pytest.raises(OSError, match="cannot be read"):
        mirov.Cell.from_file(str(broken))
    with pytest.raises(OSError, match="Cannot read"):
        mirov.Cell.from_file(str(tmp_path / "none.cel"))


def test_index_gives_the_worked_example():
    r = mirov.index(aluminium(), (10.7, 12.4, 10.7), 0.2, camera_length=1000)
    assert len(r["d1_candidates"]) == 8
    assert len(r["d2_candidates"]) == 6
    assert len(r["solutions"]) == 24
    first = r["solutions"][0]
    assert first["zone"] == (0, 1, -1)
    assert first["line"].startswith("   0   1  -1   -1  -1  -1   -2   0   0  10.722 12.380 10.722  54.74")
    assert r["camera_constant"] == pytest.approx(25.07)


def test_index_refuses_like_the_main_window():
    with pytest.raises(ValueError, match="d-error limit is 0"):
        mirov.index(aluminium(), (10.7, 12.4, 10.7), 0, camera_length=1000)
    with pytest.raises(ValueError, match="camera constant"):
        mirov.index(aluminium(), (10.7, 12.4, 10.7), 0.2)
    with pytest.raises(ValueError, match="range of a single"):
        mirov.index(aluminium(), (1e39, 12.4, 10.7), 0.2, cconst=25)


def test_simulate_returns_numpy_columns():
    p = mirov.simulate(aluminium(), (0, 1, -1), camera_length=1000)
    n = len(p["x"])
    assert n > 10
    assert p["hkl"].shape == (n, 3) and p["hkl"].dtype == np.int16
    assert p["x"].dtype == np.float32 and p["absent"].dtype == np.bool_
    rows = {tuple(h) for h in p["hkl"].tolist()}
    assert (2, 0, 0) in rows and (1, 0, 0) not in rows
    i = [tuple(h) for h in p["hkl"].tolist()].index((2, 0, 0))
    assert np.hypot(p["x"][i], p["y"][i]) == pytest.approx(12.38, abs=0.01)


def test_zone_map_angles():
    m = mirov.zone_map(aluminium(), (0, 1, -1), ranges=(1, 1, 1))
    theta = {tuple(u): t for u, t in zip(m["uvw"].tolist(), m["theta"])}
    assert theta[(-1, 1, -1)] == pytest.approx(35.264, abs=0.01)
    assert theta[(1, 1, 1)] == pytest.approx(90, abs=0.01)
    tilted = mirov.zone_map(aluminium(), (0, 1, -1), tilt=(-120, 5, 0))
    assert not np.allclose(tilted["theta"], m["theta"][: len(tilted["theta"])])
    with pytest.raises(ValueError, match="ranges"):
        mirov.zone_map(aluminium(), (0, 1, -1), ranges=(16, 1, 1))


SAMPLE_MARKS = dict(magnification=0.1, centre=(511.3, 497.6), spot1=(544.9, 395.8), spot2=(629.7, 461.4),
                    refine=True)


def sample_data():
    path = os.path.join(os.environ["MIROV_EXAMPLES"], "al_0-11_1024x1024.raw")
    return np.fromfile(path, dtype="<i2").reshape(1024, 1024)


def cli_measure(*extra):
    path = os.path.join(os.environ["MIROV_EXAMPLES"], "al_0-11_1024x1024.raw")
    marks = ["--magnification", "0.1", "--centre", "511.3", "497.6", "--spot1", "544.9", "395.8",
             "--spot2", "629.7", "461.4", "--refine", "--json"]
    run = subprocess.run([os.environ["MIROV_CLI"], "measure", "--data", path, "--data-size", "1024", "1024",
                          *marks, *extra], capture_output=True, text=True, check=True)
    return json.loads(run.stdout)


@pytest.mark.parametrize("dtype", [np.int16, np.uint16, np.int32, np.float32])
def test_measure_gives_the_numbers_of_the_command_line(dtype):
    cli = cli_measure("--expand")
    m = mirov.measure(sample_data().astype(dtype), expand=True, **SAMPLE_MARKS)
    single = np.float32
    assert [single(v) for v in m["distances"]] == [single(v) for v in cli["distances"]]
    assert single(m["angle"]) == single(cli["angle"])
    assert m["d2_side"] == cli["d2_side"]
    e = m["expand"]
    for d in ("d1", "d2", "d3"):
        assert single(e[d]["mean"]) == single(cli["expand"][d]["mean"])
        assert e[d]["pairs"] == cli["expand"][d]["pairs"]
    found = e["reflections"]
    assert found["hk"].tolist() == [r["hk"] for r in cli["expand"]["reflections"]]
    assert found["sum"].tolist() == [single(r["sum"]) for r in cli["expand"]["reflections"]]
    assert m["distances"][0] == pytest.approx(10.722, abs=0.01)


def test_float_images_are_measured_as_they_are():
    """Halved counts (halves included) give the same positions and half the intensities;
    NaN gaps read as 0."""
    whole = mirov.measure(sample_data(), expand=True, **SAMPLE_MARKS)
    half = sample_data().astype(np.float32) * np.float32(0.5)
    half[0, :] = np.nan
    halved = mirov.measure(half, expand=True, **SAMPLE_MARKS)
    assert halved["distances"] == whole["distances"]
    assert halved["expand"]["reflections"]["hk"].tolist() == whole["expand"]["reflections"]["hk"].tolist()
    assert np.array_equal(halved["expand"]["reflections"]["sum"], whole["expand"]["reflections"]["sum"] * 0.5)


def test_measure_refuses_bad_images_and_marks(tmp_path):
    data = sample_data()
    with pytest.raises(ValueError, match="2-D array"):
        mirov.measure(data.ravel(), **SAMPLE_MARKS)
    with pytest.raises(ValueError, match="float64"):
        mirov.measure(data.astype(np.float64), **SAMPLE_MARKS)
    with pytest.raises(ValueError, match="from 1 to 8192 pixels"):
        mirov.measure(np.zeros((8193, 4), np.uint16), **SAMPLE_MARKS)
    with pytest.raises(ValueError, match="outside the recording"):
        mirov.measure(data, **dict(SAMPLE_MARKS, centre=(5000, 5000)))
    with pytest.raises(OSError, match="Cannot read the analysis parameter file"):
        mirov.measure(data, expand=True, parameters=str(tmp_path / "none"), **SAMPLE_MARKS)


def test_cell_from_cif(tmp_path):
    al = mirov.Cell.from_cif(os.path.join(os.environ["MIROV_EXAMPLES"], "aluminium.cif"))
    assert (al.space_group, al.lattice) == (225, "F")
    assert al.atoms[0]["element"] == "Al" and al.atoms[0]["u_iso"] == pytest.approx(0.0075)
    converted = tmp_path / "n.cif"
    converted.write_text("data_n\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
                         "_cell_angle_beta 100\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1 21/n 1'\n")
    with pytest.warns(UserWarning, match="converted to the standard setting"):
        assert mirov.Cell.from_cif(str(converted)).space_group == 14
    with pytest.raises(OSError, match="no block named x"):
        mirov.Cell.from_cif(str(converted), block="x")
    with pytest.raises(OSError, match="Cannot read"):
        mirov.Cell.from_cif(str(tmp_path / "none.cif"))


def test_read_image_gives_the_file_type_and_measures_alike(tmp_path):
    """An MRC file of the sample (first row at the bottom) reads back as the int16 data."""
    data = sample_data()
    header = np.zeros(256, "<i4")
    header[:4] = (1024, 1024, 1, 1)
    header[7:10] = (1024, 1024, 1)
    header[10:13] = np.array([1024 * 0.5] * 3, "<f4").view("<i4")
    raw = bytearray(header.tobytes())
    raw[208:214] = b"MAP \x44\x44"
    path = tmp_path / "sample.mrc"
    path.write_bytes(bytes(raw) + data[::-1].astype("<i2").tobytes())
    read = mirov.read_image(str(path))
    assert read["image"].dtype == np.int16 and np.array_equal(read["image"], data)
    assert read["pages"] == 1
    assert read["calibration"]["scale"] == (0.5, 0.5) and read["calibration"]["unit"] == "Å"
    with pytest.raises(OSError, match="not a TIFF, MRC or DigitalMicrograph image"):
        mirov.read_image(os.path.join(os.environ["MIROV_EXAMPLES"], "aluminium.cif"))
    with pytest.raises(OSError, match="not a section 2"):
        mirov.read_image(str(path), page=1)
