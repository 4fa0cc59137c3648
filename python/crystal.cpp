// mirov.Cell: a crystal as the Main window takes it.

#include "bindings.hpp"

#include "core/crystal/cif.hpp"
#include "core/crystal/crystal.hpp"

#include <pybind11/stl.h>

#include <QFile>

namespace py = pybind11;

namespace mirov::python {

namespace {

// Only the length of the lattice string is checked here; a one-character string of any letter is
// handed to MakeCrystal, which judges it. For example, "PP" is refused here, while "Q" reaches
// MakeCrystal.
crystal::Crystal made(const crystal::CellDescription& d, std::optional<std::string> lattice)
{
    std::optional<char> letter;
    if (lattice) {
        if (lattice->size() != 1)
            refuse("The lattice letter \"" + *lattice + "\" is not one of P, A, B, C, I, F, R.");
        letter = (*lattice)[0];
    }
    crystal::CrystalMade x = crystal::MakeCrystal(d, letter);
    if (!x.crystal)
        refuse(x.problem);
    return *x.crystal;
}

// A file that cannot be opened raises OSError through refuseFile, with Qt's reason in the message.
crystal::Crystal fromFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        refuseFile("Cannot read the cell file " + path + ": " + file.errorString().toStdString() + ".");
    // At most 1 << 16 = 65536 bytes are read, so a 70000-byte cell file reaches ReadCellFile cut
    // after its first 65536 bytes.
    const crystal::CellFileRead read = crystal::ReadCellFile(file.read(1 << 16).toStdString());
    if (!read.description)
        refuseFile("The cell file " + path + " cannot be read: " + read.problem + ".");
    // The file's own lattice letter is passed as a one-character string, so the length check in
    // made always passes here.
    return made(*read.description, std::string(1, read.description->lattice));
}

// The crystal of a CIF block, with its atoms; what was changed to take it is warned.
crystal::Crystal fromCif(const std::string& path, const std::optional<std::string>& block)
{
    // A read problem raises OSError before any block is chosen, and so does a missing block.
    const crystal::CifRead read = crystal::ReadCifFile(path);
    if (!read.problem.empty())
        refuseFile(read.problem);
    const crystal::CifChoice choice = crystal::ChooseCifBlock(read, block.value_or(""));
    if (!choice.block)
        refuseFile(choice.problem);
    const crystal::CifCrystal& c = *choice.block->crystal;
    // The warning is issued before made runs, so it is given even when the cell is then refused. A
    // stack level of 1 attributes it to the calling Python line.
    if (!c.note.empty())
        PyErr_WarnEx(PyExc_UserWarning, c.note.c_str(), 1);
    // made builds the crystal from the cell description alone, so the atoms and Hall symbol are
    // copied onto it afterwards.
    crystal::Crystal x = made(c.description, std::string(1, c.description.lattice));
    x.atoms = c.atoms;
    x.hall = c.hall;
    return x;
}

// u_aniso is None when the atom has no anisotropic U; otherwise the stored value is converted to
// Python as it is.
py::dict atomOf(const crystal::Atom& a)
{
    py::dict d;
    d["label"] = a.label;
    d["element"] = a.element;
    d["position"] = py::make_tuple(a.position[0], a.position[1], a.position[2]);
    d["occupancy"] = a.occupancy;
    d["u_iso"] = a.Uiso;
    d["u_aniso"] = a.Uaniso ? py::cast(*a.Uaniso) : py::none();
    return d;
}

} // namespace

// Cell wraps crystal::Crystal directly. Every property is read-only, so a Cell can be changed only
// by making a new one.
void addCrystal(py::module_& m)
{
    py::class_<crystal::Crystal>(m, "Cell",
                                 "A crystal: six cell constants (Å, degrees), space group, axis setting and "
                                 "centring letter. The space group fixes what its system fixes, as typing a into "
                                 "the Main window does; the letter is the group's unless given.")
        .def(py::init([](double a, double b, double c, double alpha, double beta, double gamma, int sg,
                         std::string setting, std::optional<std::string> lattice) {
                 crystal::CellDescription d;
                 d.a = a;
                 d.b = b;
                 d.c = c;
                 d.alpha = alpha;
                 d.beta = beta;
                 d.gamma = gamma;
                 // The number is checked before narrowing to int16_t so that a large int cannot
                 // wrap. 0, the default, passes this check.
                 if (sg < 0 || sg > 230)
                     refuse("The space-group number " + std::to_string(sg) + " is not between 1 and 230.");
                 d.spaceGroup = static_cast<int16_t>(sg);
                 d.axisSetting = std::move(setting);
                 // The lattice letter, if given, is checked by made; without one, MakeCrystal is
                 // passed no letter.
                 return made(d, std::move(lattice));
             }),
             py::arg("a"), py::arg("b"), py::arg("c"), py::arg("alpha"), py::arg("beta"), py::arg("gamma"),
             py::kw_only(), py::arg("sg") = 0, py::arg("setting") = "abc", py::arg("lattice") = py::none())
        .def_static("from_file", &fromFile, py::arg("path"), "A crystal from a cell parameter file.")
        .def_static("from_cif", &fromCif, py::arg("path"), py::arg("block") = py::none(),
                    "A crystal from a CIF file: the cell, the space group in one of the program's settings (a "
                    "setting it cannot express is converted to the standard one, with a warning) and the atoms. "
                    "block names the data block (the first with a crystal by default).")
        .def_property_readonly("atoms",
                               [](const crystal::Crystal& x) {
                                   // A new list of new dicts is built on each access, so changing
                                   // what Python gets back does not change the crystal.
                                   py::list atoms;
                                   for (const crystal::Atom& a : x.atoms)
                                       atoms.append(atomOf(a));
                                   return atoms;
                               },
                               "The atoms of a crystal from a CIF file: label, element, fractional position, "
                               "occupancy, U (Å²) isotropic and anisotropic (U11 U22 U33 U12 U13 U23 or None)")
        .def_property_readonly("constants",
                               [](const crystal::Crystal& x) {
                                   // The constants are read through the Cell accessors, so they
                                   // show the cell as made, after the space group fixed what its
                                   // system fixes.
                                   const crystal::Cell& c = x.cell;
                                   return py::make_tuple(c.CellA(), c.CellB(), c.CellC(), c.CellAlpha(),
                                                         c.CellBeta(), c.CellGamma());
                               })
        .def_property_readonly("reciprocal",
                               [](const crystal::Crystal& x) {
                                   const crystal::ReciprocalCell& r = x.rec;
                                   return py::make_tuple(r.RecA, r.RecB, r.RecC, r.RecAlpha, r.RecBeta, r.RecGamma);
                               },
                               "a*, b*, c* (1/Å) and alpha*, beta*, gamma* (degrees)")
        .def_property_readonly("volume", [](const crystal::Crystal& x) { return x.rec.CellVolume; })
        .def_property_readonly("space_group", [](const crystal::Crystal& x) { return x.SpaceGroupNo; })
        .def_property_readonly("setting", [](const crystal::Crystal& x) { return x.AxisSetting; })
        .def_property_readonly("lattice", [](const crystal::Crystal& x) { return std::string(1, x.LatticeType); })
        .def("__repr__", [](const crystal::Crystal& x) {
            // std::to_string prints six decimals, so a = 5.43 appears as 5.430000 in the repr.
            const crystal::Cell& c = x.cell;
            return "mirov.Cell(" + std::to_string(c.CellA()) + ", " + std::to_string(c.CellB()) + ", "
                + std::to_string(c.CellC()) + ", " + std::to_string(c.CellAlpha()) + ", "
                + std::to_string(c.CellBeta()) + ", " + std::to_string(c.CellGamma()) + ", sg="
                + std::to_string(x.SpaceGroupNo) + ", setting='" + x.AxisSetting + "', lattice='" + x.LatticeType
                + "')";
        });
}

} // namespace mirov::python
