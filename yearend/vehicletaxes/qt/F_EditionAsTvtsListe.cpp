/*
 * Prints the vehicle lists in landscape, passenger or goods, from one table of columns per kind.
 * The constructor creates a heading and a cell for each column, and Charger fills rows whose cells
 * stand in the same order as that table, so the two must change together. A vehicle takes several
 * consecutive rows: the first holds its data, the next ones further rental periods and, in the
 * detailed list, its assignment. TIQRAsTvtsListe runs load, draw and release for the revision
 * prints.
 */
#include "yearend/vehicletaxes/qt/F_EditionAsTvtsListe.h"

#include <cmath>

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/Utf8.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/vehicletaxes/EditionTVTS.h"
#include "yearend/framework/qt/BandesEditionORI.h"

namespace kel {

namespace {

// Reached by the last column of both tables: 251 + 26 = 277.
constexpr double LargeurListeTvts = 277;
// A column's position in its table is also its index in TRangee::Cellules.
struct TColonneListeTvts {
  const char* Titre;
  double Gauche, Largeur;
};
// The columns: registration, make, genre (passenger only), body, horsepower or axles, energy (passenger only),
// first registration, first registration in France (goods only), rental starts, ends, CO2 or weight, marks,
// replaced vehicle.
const std::vector<TColonneListeTvts>& ColonnesListeTvts(bool Marchandise) {
  static const std::vector<TColonneListeTvts> tourisme = {
      {"Immatricul.", 0, 24},        {"Marque", 25, 30},       {"Genre", 56, 14},          {"Carrosserie", 71, 28},
      {"Puis", 100, 10},             {"En", 111, 8},           {"1ère mise en circ.", 120, 26}, {"D. immat. Loc. du", 147, 26},
      {"D. cession au", 174, 24},    {"CO2", 199, 12},         {"Marques", 212, 38},       {"V. remplace", 251, 26}};
  static const std::vector<TColonneListeTvts> marchandises = {
      {"Numéro", 0, 24},              {"Marque", 25, 30},              {"Carrosserie", 56, 28},
      {"Essieux", 85, 16},            {"1ère mise en circ.", 102, 26}, {"1ère mise en circ. FR", 129, 28},
      {"D. immat. Loc. du", 158, 26}, {"D. cession au", 185, 24},      {"Poids", 210, 12},
      {"Marques", 223, 27},           {"V. remplace", 251, 26}};
  return Marchandise ? marchandises : tourisme;
}
std::string DateListe(TDateTime D) { return KELFormater::Date(D); }

}  // namespace

TFormEditionAsTvtsListe::TFormEditionAsTvtsListe(QWidget* Parent, bool Marchandise)
    : TFicheBDDEdition(Parent), FMarchandise(Marchandise) {
  setObjectName(Marchandise ? "FormEditionAsTsvrListe" : "FormEditionAsTvtsListe");
  FctCode = "RTVT";
  EnteteAuto = false;
  FRapport.Name = "QuickRepListeTvts";
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  ParcourirRangeesORI(FRapport, FRangee, [this] { return static_cast<int>(FRangees.size()); }, [this] { return Titre(); });
  auto& entete = AjouterEnteteORI(FRapport, "QRLabelNomDossier", [this] { return Titre(); }, LargeurListeTvts, true);
  auto& bande = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  bande.Height = 5;
  const std::vector<TColonneListeTvts>& colonnes = ColonnesListeTvts(Marchandise);
  for (size_t c = 0; c < colonnes.size(); ++c) {
    qr::Libelle(entete, Format("QRLabelColonne%d", static_cast<int>(c)).c_str(), colonnes[c].Titre, colonnes[c].Gauche, 25,
                colonnes[c].Largeur, taGauche, 7, fsGras);
    // c is captured by value because the closure is called long after the loop has ended.
    const auto cellule = [this, c](int Gras) {
      return [this, c, Gras]() -> std::string {
        if (FRangee < 0 || FRangee >= static_cast<int>(FRangees.size())) return std::string();
        const TRangee& r = FRangees[static_cast<size_t>(FRangee)];
        // Only the first column has a plain and a bold field on top of each other; this test
        // leaves one of them empty for a given row. The other columns ignore Gras.
        if (c == 0 && r.Gras != (Gras == 1)) return std::string();
        return c < r.Cellules.size() ? r.Cellules[c] : std::string();
      };
    };
    // The first column's captions may run over the next columns.
    const double largeur = c == 0 ? LargeurListeTvts : colonnes[c].Largeur;
    qr::Expression(bande, Format("QRDBText%d", static_cast<int>(c)).c_str(), cellule(0), colonnes[c].Gauche, 0.5, largeur);
    if (c == 0) qr::Expression(bande, "QRDBTextGras", cellule(1), 0, 0.5, largeur, taGauche, fsGras);
  }
  AjouterPiedEditionORI(FRapport, "QRBandPied", 120, LargeurListeTvts);
  DefinirQuickRep(FRapport);
}

TFormEditionAsTvtsListe::~TFormEditionAsTvtsListe() = default;

std::string TFormEditionAsTvtsListe::Titre() const {
  if (FMarchandise) return FListDetaillee ? "Liste détaillée des véhicules marchandises" : "Liste des véhicules marchandises";
  return FListDetaillee ? "Liste détaillée des véhicules (TVS)" : "Liste des véhicules (TVS)";
}

// FListDetaillee must be set beforehand, as it decides both which lines are read and how they are
// laid out.
bool TFormEditionAsTvtsListe::Charger() {
  FRangees.clear();
  const size_t n = ColonnesListeTvts(FMarchandise).size();
  // Index of the rental start column, which is 6 for goods and 7 for passenger vehicles; the end
  // date is in the column just after it.
  const size_t colEnt = FMarchandise ? 6 : 7, colSor = colEnt + 1;
  for (const TLigneListeTVTS& l : LignesListeTVTS(FMarchandise, FListDetaillee)) {
    // Lines other than vehicles become one bold row with its caption in the first cell, free to
    // run across the empty ones.
    if (l.Type != TTypeLigneListeTVTS::Vehicule) {
      TRangee r{std::vector<std::string>(n), true};
      r.Cellules[0] = l.Libelle;
      FRangees.push_back(r);
      continue;
    }
    const TFicheVehiculeTVTS& v = l.Vehicule;
    // One row per printed line of the vehicle. NbLignes must be at least 1, since the first row is
    // filled unconditionally, and at least 3 in the detailed list, where rows 1 and 2 are indexed
    // directly.
    std::vector<TRangee> lignes(static_cast<size_t>(l.NbLignes), TRangee{std::vector<std::string>(n), false});
    std::vector<std::string>& p = lignes[0].Cellules;
    lignes[0].Gras = FListDetaillee;
    std::string marques;
    // Joins the marks with a space: an exempt rail-road vehicle gives "Exo RAIL".
    const auto marque = [&marques](bool B, const char* M) {
      if (B) marques += (marques.empty() ? "" : " ") + std::string(M);
    };
    if (FMarchandise) {
      // The list must keep exactly n cells in column order. The empty ones at 6, 7 and 9 are
      // filled further down with the rental dates and the marks.
      p = {v.Immat, v.Marque, v.Carrosserie, v.Essieux, DateListe(v.DatePremier), DateListe(v.DatePremierFrance), "", "",
           v.Poids == 0 ? std::string() : std::to_string(static_cast<long long>(std::nearbyint(v.Poids))), "", v.Remplace};
      marque(v.Exonere, "Exo");
      marque(v.Suspension, "S.P.");
      marque(v.RailRoute, "RAIL");
    } else {
      // The cells left empty are 7, 8 and 10. An absent CO2 figure and a zero one both print
      // blank, so the optional is dereferenced only when it holds a value.
      p = {v.Immat, v.Marque, v.Genre, v.Carrosserie, v.Puissance == 0 ? std::string() : std::to_string(v.Puissance),
           v.Energie, DateListe(v.DatePremier), "", "", v.CO2.value_or(0) == 0 ? std::string() : std::to_string(*v.CO2), "",
           v.Remplace};
      marque(v.Bicarburant, "Bi.");
      marque(v.WLTP, "WLTP");
      marque(v.NonPol, "N°Po");
    }
    p[n - 2] = marques;
    // One rental period per row, at most five: with three rows, periods 0 to 2 are printed beside
    // rows 0 to 2.
    for (size_t k = 0; k < 5 && k < lignes.size(); ++k) {
      lignes[k].Cellules[colEnt] = DateListe(v.Ent[k]);
      lignes[k].Cellules[colSor] = DateListe(v.Sor[k]);
    }
    if (FListDetaillee) {
      // The assignment block under the vehicle's line, in the make's column; the managers' and employees' marks in
      // the body's.
      const std::string affectation[] = {"Affectation Nom " + v.AffNom, "Adresse " + Trim(v.AffNumV + " " + v.AffNatV),
                                         "Compl " + v.AffCplt, "Ville " + Trim(v.AffCP + " " + v.AffBur)};
      // Row 0 already shows the make in this column, so the block starts on row 1 and needs five
      // rows to appear whole.
      for (size_t k = 1; k < lignes.size() && k <= 4; ++k) lignes[k].Cellules[1] = affectation[k - 1];
      const size_t colCarrosserie = FMarchandise ? 2 : 3;
      if (v.AffDir) lignes[1].Cellules[colCarrosserie] = "Affecté dirigeant / cadre  X";
      // Printed only for a mileage present and not zero, which also makes the dereference below
      // valid.
      if (v.Kms.value_or(0) != 0)
        lignes[2].Cellules[colCarrosserie] = "Loué / possédé par un salarié " + std::to_string(*v.Kms) + " Km";
    }
    for (TRangee& r : lignes) FRangees.push_back(r);
  }
  return !FRangees.empty();
}

TIQRAsTvtsListe::TIQRAsTvtsListe(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQRAsTvtsListe::~TIQRAsTvtsListe() = default;

// The form is built with its defaults, which gives the passenger list without the assignment
// blocks.
void TIQRAsTvtsListe::Preparer() {
  FEdition = std::make_unique<TFormEditionAsTvtsListe>();
  FLignes = FEdition->Charger();
}

void TIQRAsTvtsListe::Executer() {
  FPages.clear();
  // Without a successful Preparer the page list stays empty and NbPagesEdition returns 0.
  if (!FLignes || !FEdition) return;
  FPages = PagesQuickRep(FEdition->Rapport());
}

void TIQRAsTvtsListe::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition.reset();
}

// Pages are numbered from 1, and at() throws for a number outside the list.
std::shared_ptr<const IPageEnregistree> TIQRAsTvtsListe::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

}  // namespace kel
