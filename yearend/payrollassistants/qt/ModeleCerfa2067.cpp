// The page layout of the best-paid persons statement (see ModeleCerfa2067.h).
#include "yearend/payrollassistants/qt/ModeleCerfa2067.h"

#include <filesystem>
#include <vector>

#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"
#include "yearend/payrollassistants/PlusPayes.h"

namespace kel {

namespace {

// Builds the one-page statement layout in code and returns the path of a layout file to print
// from. FichierModeleCerfa2067 looks for an installed file first and falls back on
// EcrireModeleCerfa2067, which has Dessiner place labels and fields on a TPage, then saves it. No
// amount is read here: a field carries only a code, left for the print to resolve. Positions are
// fixed, so a taller person block pushes down the expense lines and the signature.
constexpr const char* NomModele = "2067-1";
constexpr int32_t Gauche = 40, Droite = 748;

// The page being drawn on its background band.
class TPage {
public:
  TPage() {
    FFond = new TCBande;
    FFond->SetTypeBande(tbFDP);
    FFond->SetBounds({20, 20, 768, 1098});
    FBandes.Ajoute(FFond, false);
  }
  // The band is made with new and destroyed here through FBandes. Copying is therefore deleted,
  // since two pages would destroy the same band twice.
  ~TPage() { FBandes.DetruireComposants(); }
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
  // A field showing the text ("TEXTE") or the value ("N") of grouping Cle.
  void Champ(const std::string& Cle, bool Texte, const TRectVRE& R, TNiveauTab Niveau = ntDispo) {
    auto* c = new TCRubrique;
    c->SetCode((Texte ? "TEXTE;" : "N;") + Cle);
    c->TypeChamp = Texte ? ktcAlphaNum : ktcMonnetaireSansZero;
    // The default ntDispo suits the persons' fields, which only show; the expense lines and
    // signature pass ntModif so that they can be typed in.
    c->NiveauTab = Niveau;
    c->Font.Taille = 7;
    c->Alignment = Texte ? taGauche : taDroite;
    c->SetBounds(R);
    FFond->ComposantsEnfants().Ajoute(c);
  }
  void Dyna(const std::string& Code, const TRectVRE& R) {
    auto* d = new TCDyna;
    d->SetCode(Code);
    d->TypeChamp = ktcAlphaNum;
    d->Font.Taille = 8;
    d->SetBounds(R);
    FFond->ComposantsEnfants().Ajoute(d);
  }
  void Enregistrer(const std::string& Fichier) {
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirTypeAcces(taEnreg);
    h.DefinirNomEtat("Relevé de frais généraux");
    EnregistrerFeuilleVRE(Fichier, h, FBandes, {});
  }

private:
  TListeBandes FBandes;
  TCBande* FFond = nullptr;
};

// A column of a person's block: its line (0..2), its left and right, its heading, its code (index among the
// person's eleven) and whether it shows the text.
struct TColonne {
  int32_t Ligne, X0, X1;
  const char* Titre;
  size_t Code;
  bool Texte;
};

// One grouping can feed two columns, as it holds both a text and a value: code 0 gives the name
// and the pay, code 1 the post office and the allowances. Eleven codes thus fill thirteen fields.
// Code indexes the list from CodesExtraComptablesPlusPayes unchecked, so it must stay below that
// list's size.
const std::vector<TColonne> Colonnes = {
    {0, 60, 298, "Nom, nom de naissance, prénom", 0, true},
    {0, 300, 448, "Emploi", 2, true},
    {0, 450, 548, "Rémunérations", 0, false},
    {0, 550, 648, "Indemnités et allocations", 1, false},
    {0, 650, Droite, "Avantages en nature", 6, false},
    {1, 60, 298, "N° et rue", 3, true},
    {1, 300, 448, "Complément", 4, true},
    {1, 450, 548, "Remb. de dépenses", 7, false},
    {1, 550, 648, "Frais de voyages", 8, false},
    {1, 650, Droite, "Dépenses véhicules", 9, false},
    {2, 60, 128, "Code postal", 5, true},
    {2, 130, 298, "Bureau distributeur", 1, true},
    {2, 650, Droite, "Dépenses immeubles", 10, false},
};

// Three lines of 14 plus a gap of 4 make a block of 46, so person 1 starts at 196 and person 10 at
// 196 + 9 x 46 = 610.
constexpr int32_t HautPersonnes = 196, HauteurLigne = 14, HauteurPersonne = 3 * HauteurLigne + 4;

void Dessiner(TPage& P) {
  P.Libelle("Relevé de frais généraux", {Gauche, 36, 600, 56}, 12, true);
  P.Libelle("2067", {640, 36, Droite, 56}, 12, true);
  P.Libelle("Millésime", {640, 60, 690, 74}, 7);
  P.Dyna("MILLESIME", {692, 60, Droite, 74});
  P.Libelle("Dossier", {Gauche, 64, 100, 78}, 8);
  P.Dyna("NOM_DOSSIER", {102, 64, 500, 78});
  P.Libelle("SIRET", {Gauche, 80, 100, 94}, 8);
  P.Dyna("SIRET", {102, 80, 300, 94});
  P.Libelle("Exercice du", {Gauche, 96, 100, 110}, 8);
  P.Dyna("DATE_DEX_N", {102, 96, 180, 110});
  P.Libelle("au", {182, 96, 200, 110}, 8);
  P.Dyna("DATE_FEX_N", {202, 96, 280, 110});
  P.Libelle("Rémunérations directes ou indirectes et dépenses des personnes les mieux rémunérées", {Gauche, 124, Droite, 140}, 9, true);
  for (const TColonne& c : Colonnes) {
    // Headings start at 146, 160 and 174; the last ends at 186, above the first person at 196.
    const int32_t y = 146 + c.Ligne * 14;
    P.Libelle(c.Titre, {c.X0, y, c.X1, y + 12}, 6, true);
  }
  for (int32_t n = 1; n <= 10; ++n) {
    const std::vector<std::string> codes = CodesExtraComptablesPlusPayes(n);
    const int32_t haut = HautPersonnes + (n - 1) * HauteurPersonne;
    P.Libelle(std::to_string(n), {Gauche, haut, 58, haut + HauteurLigne - 2}, 7, true);
    for (const TColonne& c : Colonnes) {
      const int32_t y = haut + c.Ligne * HauteurLigne;
      P.Champ(codes[c.Code], c.Texte, {c.X0, y, c.X1, y + HauteurLigne - 2});
    }
  }
  // The expense lines, then the place, date and signatory, typed by the user.
  int32_t y = HautPersonnes + 10 * HauteurPersonne + 12;
  // Here y is 196 + 10 x 46 + 12 = 668, clear of the tenth block.
  P.Libelle("Frais et charges", {Gauche, y, Droite, y + 16}, 9, true);
  const std::pair<const char*, const char*> lignes[] = {{"C2067B1", "Cadre B - ligne 1"}, {"C2067B2", "Cadre B - ligne 2"},
                                                        {"C2067C0", "Cadre C - ligne 0"}, {"C2067C2", "Cadre C - ligne 2"},
                                                        {"C2067C3", "Cadre C - ligne 3"}, {"C2067C4", "Cadre C - ligne 4"}};
  y += 18;
  for (const auto& [code, titre] : lignes) {
    P.Libelle(titre, {Gauche, y, 400, y + 12}, 7);
    P.Champ(code, false, {450, y, 548, y + 12}, ntModif);
    y += 14;
  }
  // Six lines, 14 apart from 686, leave y at 770, so the signature starts at 782.
  y += 12;
  const std::pair<const char*, const char*> signature[] = {
      {"VILLE", "Fait à"}, {"DATE", "Le"}, {"SIGN_NOM", "Nom du signataire"}, {"SIGN_QUALITE", "Qualité"}};
  for (const auto& [code, titre] : signature) {
    P.Libelle(titre, {Gauche, y, 160, y + 12}, 7);
    P.Champ(code, true, {162, y, 448, y + 12}, ntModif);
    y += 14;
  }
}

}  // namespace

std::string EcrireModeleCerfa2067(const std::string& Dossier) {
  TPage page;
  Dessiner(page);
  std::error_code ec;
  // With an error code this call reports failure without throwing; a folder that could not be made
  // is met by the save below.
  std::filesystem::create_directories(Dossier, ec);
  const std::string fichier = Dossier + "/" + NomModele + ".vre";
  page.Enregistrer(fichier);
  return fichier;
}

std::string FichierModeleCerfa2067(const std::string& RepertoireEtats, const std::string& Millesime) {
  // Without this test an empty folder name would give a path from the root, such as
  // "/2025/2067-1.vre".
  if (!RepertoireEtats.empty()) {
    // A file installed as "2067-1.VRE" matches too; the existence check that follows decides
    // whether the path is used.
    const std::string installe = KELFichier::TrouverSansCasse(RepertoireEtats + "/" + Millesime + "/" + NomModele + ".vre");
    if (std::filesystem::exists(installe)) return installe;
  }
  // One folder per vintage keeps their layouts apart; the file is written again at each fallback.
  return EcrireModeleCerfa2067(KELChemin::GetCheminTempUtilisateur() + "/modeles_2067/" + Millesime);
}

}  // namespace kel
