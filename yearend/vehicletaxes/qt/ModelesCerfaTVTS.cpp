// The page layouts of the vehicle-tax calculation forms (see ModelesCerfaTVTS.h).
#include "yearend/vehicletaxes/qt/ModelesCerfaTVTS.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

namespace {

// A column of a list: its item, its heading, and whether it shows the row's text or its value.
struct TColonne {
  // Last part of the field code: item "IMM" of list "TVDYC" gives "#01_TVDYC_IMM" on the first
  // row.
  const char* Item;
  const char* Titre;
  // True reads the "_TXT;" code, aligned left; false reads the "_VAL;" code, shown as an amount
  // aligned right.
  bool Texte;
};

// Fifteen columns of 708 / 15 = 47 units each, the largest number that still gets the larger type
// size in Lignes.
const std::vector<TColonne> ColonnesDYC = {
    {"IMM", "Immat.", true},      {"DIM", "1re mise circ.", true}, {"DCI", "Date circ.", true},  {"COL_A", "CO2", false},
    {"PUI", "CV", true},          {"VES", "Véhicule", true},        {"COL_B", "Tarif", false},   {"DEB_DYC", "Début", true},
    {"FIN_DYC", "Fin", true},     {"JRS_DYC", "Jours", false},      {"AFF", "Affect. %", false}, {"MIXT", "Mixte %", false},
    {"KMS", "Kms", false},        {"COL_E", "Coef.", false},        {"COL_D", "Montant", false}};
// Vehicles outside the CO2 tax: the exemption takes the place of the tariff, and there is no
// mileage, coefficient or amount.
const std::vector<TColonne> ColonnesNDYC = {
    {"IMM", "Immat.", true},   {"DIM", "1re mise circ.", true}, {"DCI", "Date circ.", true}, {"COL_A", "CO2", false},
    {"PUI", "CV", true},       {"VES", "Véhicule", true},        {"EXO", "Exonération", true}, {"DEB_DYC", "Début", true},
    {"FIN_DYC", "Fin", true},  {"JRS_DYC", "Jours", false},      {"AFF", "Affect. %", false}, {"MIXT", "Mixte %", false}};
// The category and the TEPA tariff replace the CO2 figure, the horsepower and COL_B of the first
// list; periods and days have their own _EPA items.
const std::vector<TColonne> ColonnesEPA = {
    {"IMM", "Immat.", true},   {"DIM", "1re mise circ.", true}, {"DCI", "Date circ.", true},  {"CAT", "Catégorie", true},
    {"VES", "Véhicule", true}, {"TEPA", "Tarif", false},         {"DEB_EPA", "Début", true},   {"FIN_EPA", "Fin", true},
    {"JRS_EPA", "Jours", false}, {"AFF", "Affect. %", false},   {"MIXT", "Mixte %", false},  {"KMS", "Kms", false},
    {"COL_E", "Coef.", false}, {"COL_D", "Montant", false}};
const std::vector<TColonne> ColonnesNEPA = {
    {"IMM", "Immat.", true},   {"DIM", "1re mise circ.", true}, {"DCI", "Date circ.", true},  {"CAT", "Catégorie", true},
    {"VES", "Véhicule", true}, {"EXO", "Exonération", true},     {"DEB_EPA", "Début", true},   {"FIN_EPA", "Fin", true},
    {"JRS_EPA", "Jours", false}, {"AFF", "Affect. %", false},   {"MIXT", "Mixte %", false}};
// The widest list, 18 columns of 39 units, hence the smaller type size. Here the number of axles,
// the weight and the suspension are read as text.
const std::vector<TColonne> ColonnesTE = {
    {"IMM", "Immat.", true},    {"DIM", "1re mise circ.", true}, {"DIMF", "Circ. France", true}, {"VES", "Véhicule", true},
    {"NE", "Essieux", true},    {"PTAC", "Poids", true},          {"SP", "Susp.", true},          {"TAB", "Tarif", false},
    {"RRR", "Réd. %", false},   {"DEB", "Début", true},           {"FIN", "Fin", true},           {"DUR", "Jours", false},
    {"KMS", "Kms", false},      {"COEF", "Coef.", false},         {"MTA", "Montant", false},      {"AFF", "Affect. %", false},
    {"MIXT", "Mixte %", false}, {"NBVEH", "Prop.", false}};
// The item PTAC is headed "Motif" in this list, whereas it is the weight in ColonnesTE. The share
// is the text item NB here and the value item NBVEH there.
const std::vector<TColonne> ColonnesTEEXO = {
    {"IMM", "Immat.", true}, {"DIM", "1re mise circ.", true}, {"DIMF", "Circ. France", true}, {"VES", "Véhicule", true},
    {"PTAC", "Motif", true}, {"DEB", "Début", true},           {"FIN", "Fin", true},           {"MIXT", "Mixte %", false},
    {"NB", "Prop.", true},   {"DUR", "Jours", false}};

// Runs parallel to TitresEntetes, 15 entries each. Entetes loops over this array and indexes the
// other, so an entry added here needs its caption there.
const char* const SuffixesEntetes[] = {"SS_RS", "SS_AD1", "SS_AD2", "SS_AD3", "P1",      "P2",  "P3",    "P4",
                                       "P5",    "FAIT_LE", "SIGN",  "QUAL",   "TEL",     "FAIT_A", "EMAIL"};
// The two empty captions belong to the second and third address lines, which follow on from
// "Adresse".
const char* const TitresEntetes[] = {"Raison sociale", "Adresse", "", "", "Personne 1", "Personne 2", "Personne 3",
                                     "Personne 4", "Personne 5", "Fait le", "Signature", "Qualité", "Téléphone",
                                     "Fait à", "Courriel"};

// Page geometry, in layout units.
constexpr int32_t Gauche = 40, Droite = 748, HautLignes = 150, HauteurLigne = 18;

// One page being drawn: its background band and the prefix of its table's columns ("TVTS", "TE").
class TPage {
public:
  // Once added, the band is reached through FBandes, which the destructor empties; FFond is only a
  // shortcut to it. Labels and fields are attached to that band as children.
  TPage(std::string Prefixe) : FPrefixe(std::move(Prefixe)) {
    FFond = new TCBande;
    FFond->SetTypeBande(tbFDP);
    FFond->SetBounds({20, 20, 768, 1098});
    FBandes.Ajoute(FFond, false);
  }
  ~TPage() { FBandes.DetruireComposants(); }
  // Copying is forbidden because two pages would hold the same raw pointers and both destructors
  // would destroy the components.
  TPage(const TPage&) = delete;
  TPage& operator=(const TPage&) = delete;

  void Libelle(const std::string& Texte, const TRectVRE& R, int32_t Taille, bool Gras = false) {
    auto* l = new TCLabel;
    l->Caption = Texte;
    l->Font.Taille = Taille;
    if (Gras) l->Font.Style = fsGras;
    l->Transparent = true;
    l->SetBounds(R);
    FFond->ComposantsEnfants().Ajoute(l);
  }
  // A field reading the row of code Code: its text or its value.
  void Champ(const std::string& Code, bool Texte, const TRectVRE& R, int32_t Taille, TNiveauTab Niveau = ntDispo) {
    auto* c = new TCRubrique;
    // With prefix "TVTS", text code "TV_DEX" becomes "TVTS_TXT;TV_DEX" and value code
    // "TV_TOT_GEN_DYC" becomes "TVTS_VAL;TV_TOT_GEN_DYC".
    c->SetCode(FPrefixe + (Texte ? "_TXT;" : "_VAL;") + Code);
    c->TypeChamp = Texte ? ktcAlphaNum : ktcMonnetaireSansZero;
    // Fields get ntDispo unless the caller asks otherwise; the header rows ask for ntModif.
    c->NiveauTab = Niveau;
    c->Font.Taille = Taille;
    c->Alignment = Texte ? taGauche : taDroite;
    c->SetBounds(R);
    FFond->ComposantsEnfants().Ajoute(c);
  }
  // A caption and its field on one line at (X, Y).
  void Ligne(const std::string& Titre, const std::string& Code, bool Texte, int32_t X, int32_t Y, int32_t Largeur = 120,
             TNiveauTab Niveau = ntDispo) {
    // The caption takes 150 units and the field starts 2 units after it: at X = 40 with the
    // default width, the field runs from 192 to 312.
    Libelle(Titre, {X, Y, X + 150, Y + 14}, 7);
    Champ(Code, Texte, {X + 152, Y, X + 152 + Largeur, Y + 14}, 7, Niveau);
  }
  void Enregistrer(const std::string& Fichier) { EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), FBandes, {}); }

private:
  std::string FPrefixe;
  TListeBandes FBandes;
  TCBande* FFond = nullptr;
};

void Titre(TPage& P, const std::string& Formulaire, const std::string& Sous, const char* Code) {
  P.Libelle(Formulaire, {Gauche, 36, Droite, 56}, 12, true);
  P.Libelle(Sous, {Gauche, 60, Droite, 76}, 9, true);
  P.Libelle("Année du", {Gauche, 84, Gauche + 60, 98}, 8);
  // The two ends of the year come from the codes _DEX and _FEX. The axle-tax pages also pass "TV"
  // as Code, so there the full code is "TE_TXT;TV_DEX".
  P.Champ(std::string(Code) + "_DEX", true, {Gauche + 62, 84, Gauche + 160, 98}, 8);
  P.Libelle("au", {Gauche + 164, 84, Gauche + 184, 98}, 8);
  P.Champ(std::string(Code) + "_FEX", true, {Gauche + 186, 84, Gauche + 290, 98}, 8);
}

// The fifteen numbered rows of list Liste under their headings; the y below them.
int32_t Lignes(TPage& P, const char* Liste, const std::vector<TColonne>& Colonnes) {
  // Integer division, so the table may end short of the right margin: 18 columns of 39 units cover
  // 702 of the 708 available.
  const int32_t largeur = (Droite - Gauche) / static_cast<int32_t>(Colonnes.size());
  // Only the 18-column axle-tax list goes over 15 and takes size 5.
  const int32_t taille = Colonnes.size() > 15 ? 5 : 6;
  for (size_t c = 0; c < Colonnes.size(); ++c) {
    const int32_t x = Gauche + static_cast<int32_t>(c) * largeur;
    // Headings sit in the 18 units just above HautLignes, and the 2 units taken off the width keep
    // neighbours apart.
    P.Libelle(Colonnes[c].Titre, {x, HautLignes - 18, x + largeur - 2, HautLignes - 4}, taille, true);
  }
  for (int32_t l = 1; l <= LignesPageCerfaTVTS; ++l) {
    // Rows count from 1: row 1 is at 150 and row 15 at 150 + 14 * 18 = 402.
    const int32_t y = HautLignes + (l - 1) * HauteurLigne;
    for (size_t c = 0; c < Colonnes.size(); ++c) {
      const int32_t x = Gauche + static_cast<int32_t>(c) * largeur;
      // The row number is padded to two digits and is relative to the page: row 3 of the amount
      // column gives "#03_TVDYC_COL_D". Numeroter later replaces these keys for the document being
      // printed.
      P.Champ(Format("#%.2d_%s_%s", l, Liste, Colonnes[c].Item), Colonnes[c].Texte, {x, y, x + largeur - 2, y + HauteurLigne - 4},
              taille);
    }
  }
  // Fifteen rows end at 150 + 270 = 420, and the 12 units of margin give 432 as the start of what
  // follows.
  return HautLignes + LignesPageCerfaTVTS * HauteurLigne + 12;
}

// The header rows the user fills in, from y.
void Entetes(TPage& P, const char* Code, int32_t Y) {
  for (size_t i = 0; i < std::size(SuffixesEntetes); ++i) {
    // Two columns filled alternately, even entries on the left: entry 5 goes to the right column
    // at Y + 32. On the right a field starts at 400 + 152 = 552 and, being 190 wide, ends at 742,
    // inside the margin of 748.
    const int32_t x = i % 2 == 0 ? Gauche : Gauche + 360, y = Y + static_cast<int32_t>(i / 2) * 16;
    P.Ligne(TitresEntetes[i], std::string(Code) + "_" + SuffixesEntetes[i], true, x, y, 190, ntModif);
  }
}

// The page subtotals of a taxed passenger list (employees' and company's vehicles), then the list's totals.
void TotauxTourisme(TPage& P, const char* Sous, const char* Totaux, int32_t Y) {
  // Order matters: the first three entries go to the left column, the last three to the right one.
  const std::pair<const char*, const char*> lignes[] = {
      {"TOTSP", "Salariés : total de la page"}, {"TOTSR", "Salariés : report"}, {"TOTSG", "Salariés : cumul"},
      {"TOTEP", "Entreprise : total de la page"}, {"TOTER", "Entreprise : report"}, {"TOTEG", "Entreprise : cumul"}};
  // Subtotals exist once per page, so their codes always carry row 01, as in "#01_STVDYC_TOTSP".
  // Entry 4 lands on the right at Y + 16.
  for (size_t i = 0; i < std::size(lignes); ++i)
    P.Ligne(lignes[i].second, Format("#01_%s_%s", Sous, lignes[i].first), false, i < 3 ? Gauche : Gauche + 360,
            Y + static_cast<int32_t>(i % 3) * 16);
  // Three subtotal rows of 16 take 48 units, which leaves a gap of 8.
  const int32_t y = Y + 56;
  P.Ligne("Total des véhicules des salariés", Format("TV_TOT_SAL_%s", Totaux), false, Gauche, y);
  // The allowance is not applied here; the field only shows the amount held under its own code.
  P.Ligne("Après abattement de 15 000", Format("TV_TOT_ABT_%s", Totaux), false, Gauche, y + 16);
  P.Ligne("Total dû", Format("TV_TOT_GEN_%s", Totaux), false, Gauche, y + 32);
}

// The page counts and totals of an axle-tax list, by weight class (the trailers have one class).
void TotauxEssieu(TPage& P, const char* Liste, bool Remorques, int32_t Y) {
  if (Remorques) {
    // For trailers the counts and the running total carry INF in their item, while the page total
    // and the carried-forward amount have no class: "#01_TERQ_INF_NBVEH" but "#01_TERQ_TOTP".
    const std::pair<const char*, const char*> lignes[] = {{"INF_NBVEH", "Nombre de remorques"}, {"INF_NBRR", "dont rail-route"},
                                                          {"TOTP", "Total de la page"},        {"TOTR", "Report"},
                                                          {"INF_TOTG", "Cumul"}};
    for (size_t i = 0; i < std::size(lignes); ++i) {
      // The first two entries are counts, read as text; the others are amounts, read as values.
      const bool texte = i < 2;
      P.Ligne(lignes[i].second, Format("#01_%s_%s", Liste, lignes[i].first), texte, Gauche, Y + static_cast<int32_t>(i) * 16);
    }
    return;
  }
  const char* const classes[] = {"INF", "SUP"};
  const char* const titres[] = {"Moins de 27 t", "27 t et plus"};
  const std::pair<const char*, const char*> lignes[] = {{"NBVEH", "Nombre de véhicules"}, {"NBRR", "dont rail-route"},
                                                        {"TOTP", "Total de la page"},     {"TOTR", "Report"},
                                                        {"TOTG", "Cumul"}};
  // Class INF on the left, SUP on the right, under a title that shifts the five rows down by 16.
  // The last one on the right is "#01_TEMI_SUP_TOTG" at Y + 80.
  for (int k = 0; k < 2; ++k) {
    const int32_t x = k == 0 ? Gauche : Gauche + 360;
    P.Libelle(titres[k], {x, Y, x + 300, Y + 14}, 8, true);
    for (size_t i = 0; i < std::size(lignes); ++i)
      P.Ligne(lignes[i].second, Format("#01_%s_%s_%s", Liste, classes[k], lignes[i].first), i < 2, x,
              Y + 16 + static_cast<int32_t>(i) * 16);
  }
}

const char* const FormulaireTVTS = "Fiche d'aide au calcul 2857-2858";
const char* const FormulaireTE = "Fiche d'aide au calcul 2856";

// Draws the page whose name is given; the names accepted are those returned by ModelesCerfaTVTS,
// and any other one throws. The list code passed to Lignes must match the one used for that page's
// totals.
void DessinerModele(TPage& P, const std::string& Modele) {
  if (Modele == "TVTS2-1") {
    Titre(P, FormulaireTVTS, "Véhicules taxés sur leurs émissions de CO2", "TV");
    const int32_t y = Lignes(P, "TVDYC", ColonnesDYC);
    P.Ligne("Nombre de véhicules", "TVTS_NBDYC", true, Gauche, y);
    TotauxTourisme(P, "STVDYC", "DYC", y + 24);
    // The totals begin at y + 24 and their last row ends at y + 126, so the header rows start
    // below them at y + 140. In this set only this first page has them.
    Entetes(P, "TV", y + 140);
  } else if (Modele == "TVTS3-1") {
    Titre(P, FormulaireTVTS, "Véhicules non taxés sur leurs émissions de CO2", "TV");
    // The table is drawn while the last argument is evaluated, and the position it returns places
    // the count under it.
    P.Ligne("Nombre de véhicules", "TVTS_NBNDYC", true, Gauche, Lignes(P, "TVNDYC", ColonnesNDYC));
  } else if (Modele == "TVTS4-1") {
    Titre(P, FormulaireTVTS, "Véhicules taxés sur leurs émissions de polluants atmosphériques", "TV");
    const int32_t y = Lignes(P, "TVEPA", ColonnesEPA);
    P.Ligne("Nombre de véhicules", "TVTS_NBEPA", true, Gauche, y);
    TotauxTourisme(P, "STVEPA", "EPA", y + 24);
  } else if (Modele == "TVTS5-1") {
    Titre(P, FormulaireTVTS, "Véhicules non taxés sur leurs émissions de polluants atmosphériques", "TV");
    P.Ligne("Nombre de véhicules", "TVTS_NBNEPA", true, Gauche, Lignes(P, "TVNEPA", ColonnesNEPA));
  } else if (Modele == "TE1-1") {
    Titre(P, FormulaireTE, "Récapitulatif", "TV");
    // This page has no list, so its content starts at 130, where the other pages put their column
    // headings.
    int32_t y = HautLignes - 20;
    const std::pair<const char*, const char*> genres[] = {{"TEMI", "Véhicules automobiles isolés"},
                                                          {"TEEN", "Ensembles articulés"}};
    for (const auto& [code, titre] : genres) {
      P.Libelle(titre, {Gauche, y, Droite, y + 14}, 8, true);
      y += 16;
      for (const char* cl : {"INF", "SUP"}) {
        // The summary codes have no row number: "TEMI_INF_NBVEH", against "#01_TEMI_INF_NBVEH" on
        // the list pages.
        const std::string c = std::string(code) + "_" + cl;
        const std::string t = std::string(cl) == "INF" ? "moins de 27 t" : "27 t et plus";
        // Three fields share the line, starting at 40, 280 and 500. The reduced widths keep them
        // apart: the first ends at 40 + 152 + 60 = 252, and the amount ends at 742.
        P.Ligne("Véhicules " + t, c + "_NBVEH", true, Gauche, y, 60);
        P.Ligne("dont rail-route", c + "_NBRR", true, Gauche + 240, y, 60);
        P.Ligne("Montant", c + "_TOTG", false, Gauche + 460, y, 90);
        y += 16;
      }
    }
    P.Libelle("Remorques", {Gauche, y, Droite, y + 14}, 8, true);
    y += 16;
    P.Ligne("Remorques", "TERQ_NBVEH", true, Gauche, y, 60);
    P.Ligne("dont rail-route", "TERQ_NBRR", true, Gauche + 240, y, 60);
    P.Ligne("Montant", "TERQ_TOTG", false, Gauche + 460, y, 90);
    y += 24;
    P.Ligne("Total de la taxe à l'essieu", "TE_TOT_GEN", false, Gauche, y);
    // Only this axle-tax page carries the header rows, under the prefix "TE" although its title
    // uses "TV".
    Entetes(P, "TE", y + 32);
  } else if (Modele == "TE2-1" || Modele == "TE3-1" || Modele == "TE4-1") {
    // The three list pages share one layout and differ by list code and subtitle; trailers also
    // switch TotauxEssieu to its form without weight classes.
    const bool remorques = Modele == "TE4-1";
    const char* liste = Modele == "TE2-1" ? "TEMI" : Modele == "TE3-1" ? "TEEN" : "TERQ";
    Titre(P, FormulaireTE,
          Modele == "TE2-1" ? "Véhicules automobiles isolés" : remorques ? "Remorques" : "Ensembles articulés", "TV");
    // Lignes draws the table first, as an argument, and the y it returns is where the totals
    // start.
    TotauxEssieu(P, liste, remorques, Lignes(P, liste, ColonnesTE));
  } else if (Modele == "TE5-1") {
    Titre(P, FormulaireTE, "Véhicules exonérés", "TV");
    // Exempt vehicles have no totals, so the returned position is not needed.
    Lignes(P, "TEEXO", ColonnesTEEXO);
  } else
    throw Exception("Modèle de fiche inconnu : " + Modele);
}

// Shared pass for both taxes: Code receives a field's current key, the document number and the
// pages, and returns the key to use, or nothing when the field has to leave the page.
template <class TPages>
void Numeroter(TImpressionVRE& Page, int32_t Document, const TPages& Pages,
               std::optional<std::string> (*Code)(const std::string&, int32_t, const TPages&)) {
  TListeComposants& composants = Page.Composants();
  // Components count from 1. Going down from the last one, removing the component at i shifts only
  // those already handled.
  for (int i = composants.NbComposants(); i >= 1; --i) {
    // Labels and other components without a merge key are left as they are.
    auto* rubrique = dynamic_cast<TCRubrique*>(composants.LComposant(i));
    if (rubrique == nullptr) continue;
    const std::string cle = rubrique->CleDeFusion();
    const std::optional<std::string> nouvelle = Code(cle, Document, Pages);
    if (!nouvelle) {
      Page.RetirerComposant(rubrique);
      continue;
    }
    // An unchanged key needs no reindexing, so the field stays in the list untouched.
    if (*nouvelle == cle) continue;
    // Taken out and put back, so that the list finds the field under its new key.
    composants.Supprime(i);
    // The key is cut to its first 255 bytes; a shorter one is kept whole.
    rubrique->SetCleDeFusion(nouvelle->substr(0, 255));
    // Put back at the same index, which keeps the component order and the loop's position.
    composants.Insere(i, rubrique);
  }
}

}  // namespace

// These names are also the file names, without ".vre", and the ones DessinerModele recognises; a
// new page has to be added in both places.
std::vector<std::string> ModelesCerfaTVTS(bool Essieu) {
  if (Essieu) return {"TE1-1", "TE2-1", "TE3-1", "TE4-1", "TE5-1"};
  return {"TVTS2-1", "TVTS3-1", "TVTS4-1", "TVTS5-1"};
}

std::string EcrireModeleCerfaTVTS(const std::string& Modele, const std::string& Dossier) {
  // The prefix of the field codes follows from the name: "TE2-1" gives "TE", while "TVTS2-1" does
  // not start with "TE" and gives "TVTS".
  TPage page(Modele.starts_with("TE") ? "TE" : "TVTS");
  // Drawn before the disk is touched, so an unknown name throws without creating a directory or a
  // file.
  DessinerModele(page, Modele);
  std::error_code ec;
  // The overload with an error code does not throw, and a directory that already exists is not an
  // error.
  std::filesystem::create_directories(Dossier, ec);
  const std::string fichier = Dossier + "/" + Modele + ".vre";
  page.Enregistrer(fichier);
  return fichier;
}

// Chooses one directory for the whole set: if a single page is not found in RepertoireEtats, all
// of them are drawn in the temporary directory, so installed and drawn pages are never mixed.
std::string RepertoireModelesCerfaTVTS(bool Essieu, const std::string& RepertoireEtats) {
  // An empty directory name counts as not installed. Once the flag is false, && skips the
  // remaining file lookups.
  bool installes = !RepertoireEtats.empty();
  for (const std::string& m : ModelesCerfaTVTS(Essieu))
    installes = installes && std::filesystem::exists(KELFichier::TrouverSansCasse(RepertoireEtats + "/" + m + ".vre"));
  if (installes) return RepertoireEtats;
  const std::string dossier = KELChemin::GetCheminTempUtilisateur() + "/modeles_tvts";
  // The pages are written again on each call that reaches this point, without looking for earlier
  // ones.
  for (const std::string& m : ModelesCerfaTVTS(Essieu)) EcrireModeleCerfaTVTS(m, dossier);
  return dossier;
}

std::string TexteDocumentCerfaTVTS(const TDocumentCerfa& Document) {
  // Only the part before the first semicolon is a file path: "a.vre;x;y" is split into "a.vre",
  // looked up without regard to case, and ";x;y", appended unchanged. Without a semicolon the
  // whole text is the path.
  const size_t pv = Document.Texte.find(';');
  return KELFichier::TrouverSansCasse(Document.Texte.substr(0, pv)) +
         (pv == std::string::npos ? std::string() : Document.Texte.substr(pv));
}

// Changes Page in place: keys are rewritten and fields without a key are removed. A second call on
// the same page would start from the keys already rewritten.
void NumeroterChampsCerfaTVTS(TImpressionVRE& Page, int32_t Document, const TPagesCerfaTVTS& Pages) {
  Numeroter<TPagesCerfaTVTS>(Page, Document, Pages, &CodeChampCerfaTVTS);
}

// Same pass as for the passenger forms, with the axle tax's own page counts and code function.
void NumeroterChampsCerfaTE(TImpressionVRE& Page, int32_t Document, const TPagesCerfaTE& Pages) {
  Numeroter<TPagesCerfaTE>(Page, Document, Pages, &CodeChampCerfaTE);
}

}  // namespace kel
