// The plain layouts of the VAT return pages (see ModelesPagesTVA.h).
#include "vat/returns/ModelesPagesTVA.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "ui/StylesPolice.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/MontantsDeclarationTVA.h"

namespace kel {

namespace {

// One line of a plain page: its label and its boxes (a pre-tax amount, a VAT, a text).
struct TLigneModele {
  // The code that follows the prefix in a field's name: "08" with HT and TVA set gives the two
  // fields "HT;08" and "TVA;08". The three flags are independent.
  std::string Ref;
  std::string Libelle;
  bool HT = false;
  bool TVA = false;
  bool Texte = false;
  TNiveauTab Niveau = ntModif;
};

// The lines of one page without repeats, in the order in which they will be drawn.
class TLignesModele {
public:
  void Ajouter(const TLigneModele& L) {
    // An empty code is dropped, and so is one already present: the first addition fixes a box's
    // label, columns and level, whatever a later list says. This keeps one field code from
    // appearing twice on a page.
    if (L.Ref.empty() || !FVues.insert(L.Ref).second) return;
    FLignes.push_back(L);
  }
  // Each box of a ";" list, with the label of its line on that side of the form (0: the code alone).
  void Liste(const std::string& Boites, int32_t Sens, bool HT, bool TVA, TNiveauTab Niveau) {
    for (const std::string& b : CodesDeLaListe(Boites)) {
      std::string libelle = Sens == 0 ? std::string() : LibelleLigneCerfa(Sens, b);
      // A box with no label on the side asked borrows the other side's; failing that, its code
      // serves as label. With Sens 0 neither fallback applies.
      if (libelle.empty() && Sens == 2) libelle = LibelleLigneCerfa(1, b);
      if (libelle.empty() && Sens == 1) libelle = LibelleLigneCerfa(2, b);
      Ajouter({b, libelle.empty() ? b : libelle, HT, TVA, false, Niveau});
    }
  }
  // Text boxes have no label of their own here, so the code is shown.
  void Textes(std::initializer_list<const char*> Refs) {
    for (const char* r : Refs) Ajouter({r, r, false, false, true, ntModif});
  }
  const std::vector<TLigneModele>& Lignes() const { return FLignes; }

private:
  std::vector<TLigneModele> FLignes;
  std::set<std::string> FVues;
};

// Searching backwards from position 0 can match only at the very start, so this is a plain prefix
// test.
bool Commence(const std::string& Texte, const std::string& Debut) { return Texte.rfind(Debut, 0) == 0; }

// The form of a page of the return itself; ttvaNull for an annex or an unknown page.
TTypeTVA FormulairePage(const std::string& Page) {
  if (Commence(Page, "3517SCA12")) return TTypeTVA::ttvaCA12;
  if (Commence(Page, "3517BCA12A")) return TTypeTVA::ttvaCA12A;
  // Group pages named "3310CA3G" match the first prefix and count as CA3 too; LignesPage singles
  // out only their fourth page.
  for (const char* p : {"3310CA3", "3310MAU"})
    if (Commence(Page, p)) return TTypeTVA::ttvaCA3;
  return TTypeTVA::ttvaNull;
}

// The number ending the page's name; 0 without one.
int NumeroPage(const std::string& Page) {
  // Only the last character counts: "3310CA3G4" gives 4, and a name ending in a letter or in 0
  // gives 0. The name must carry its page digit, since a bare "3310CA3" would read as page 3.
  return !Page.empty() && Page.back() >= '1' && Page.back() <= '9' ? Page.back() - '0' : 0;
}

// The first branch that matches settles the page. An unknown page gives an empty list, and its
// layout then holds only the title and the period.
TLignesModele LignesPage(const std::string& Page) {
  TLignesModele l;
  const TTypeTVA type = FormulairePage(Page);
  const int n = NumeroPage(Page);
  if (Commence(Page, "3519R")) {
    // Only the first 3519R page has boxes; the others stay without lines.
    if (n != 1) return l;
    l.Textes({"3519_NOM", "3519_QUA", "VILLE"});
    l.Ajouter({"3519_DDRBST", "3519_DDRBST", false, true, false, ntModif});
    l.Textes({"COCHE_F", "COCHE_CE", "COCHE_HCE", "COCHE_CREDIT", "COCHE_IMPUTATION", "COCHE_PREMIERE", "COCHE_CESSION",
              "COCHE_AUTRES", "COCHE_ECH"});
  } else if (Commence(Page, "3514A")) {
    // The CA12 instalment: its identification, the instalment and credit (frame 1) and the date of payment on the
    // first page; the semester's VAT and the refund asked (frame 2) on the second.
    if (n == 1) {
      l.Textes({"PDE_DECL_CA3", "3514_DATE", "3514_EXIGIBLE", "JOUR", "DECL_ADR1", "DECL_ADR2", "DECL_ADR3", "DECL_ADR4"});
      l.Liste("3514_MONTANT;CREDIT", 0, false, true, ntModif);
      l.Textes({"COCHE_SUSPENSION", "COCHE_EXP", "COMMENT1", "DATE_SIGNATURE"});
    }
    if (n == 2) l.Liste("5;10;16", 0, false, true, ntModif);
  } else if (Commence(Page, "3525BIS")) {
    // The CA12A instalment on one page.
    l.Textes({"NUM_TRIMESTRE", "ANNEE_TRIMESTRE", "PDE_DECL_CA3", "NEANT", "JOUR", "DECL_ADR1", "DECL_ADR2", "DECL_ADR3",
              "DECL_ADR4"});
    l.Liste("02;03", 0, false, true, ntModif);
    l.Textes({"DATE_SIGNATURE"});
  } else if (Commence(Page, "3310TIC")) {
    if (n == 1) l.Liste(BoitesAnnexeTIC(), 0, false, true, ntModif);
    // Two prefixes by five suffixes make ten pairs, twenty lines: a text to fill in such as
    // "TICPE2_N1_FOR", then its amount "TICPE2_N1_FOP" at level ntDispo.
    if (n == 2)
      for (const char* t : {"TICPE2", "TICPE3"})
        for (const char* a : {"_N", "_N1", "_N2", "_N3", "_N4"}) {
          l.Ajouter({Format("%s%s_FOR", t, a), Format("%s%s_FOR", t, a), false, false, true, ntModif});
          l.Ajouter({Format("%s%s_FOP", t, a), Format("%s%s_FOP", t, a), false, true, false, ntDispo});
        }
  } else if (Commence(Page, "3310A")) {
    if (n == 1) l.Liste(ListeLignesCerfa(LignesCerfaNegativesAdmises), 0, false, true, ntModif);
  } else if (type != TTypeTVA::ttvaNull && n == 1) {
    l.Textes({"NEANT"});
    // A former CA3 line is carried on its current one.
    std::string operations = ListeLignesCerfa(LignesCerfaOperations, type);
    for (const std::string& b : CodesDeLaListe(operations))
      if (type != TTypeTVA::ttvaCA3 || ConvertirLigneCA3(b) == b) l.Liste(b, 1, true, false, ntInter);
  } else if (type != TTypeTVA::ttvaNull && n == 2) {
    // Gross VAT comes first, so a box that a later list also names keeps its pre-tax column. The
    // deductible lines ask for the labels of side 2.
    l.Liste(ListeLignesCerfa(LignesCerfaTVABrute, type), 1, true, true, ntInter);
    l.Liste(ListeLignesCerfa(LignesCerfaTVADeductible, type), 2, false, true, ntInter);
    // The fillers are grouped by signature: these depend on the regime, those of the following
    // loops do not.
    for (void (*liste)(std::string&, TTypeTVA) :
         {LigneCerfaCreditAnterieur, LigneCerfaTVAAReverser, LigneCerfaRemboursementCredit, LignesCerfaSommesAImputer,
          LignesCerfaSommesAAjouter, LigneCerfa48, LignesCerfaAcomptes, LigneCerfaRemboursementProvisionnel,
          LigneCerfaTaxesAssimilees, LignesCerfaTaxesZ, LignesCerfaTaxesX})
      l.Liste(ListeLignesCerfa(liste, type), 0, false, true, ntModif);
    for (void (*liste)(std::string&) : {LigneCerfaTVAAcquisitionsIntracom, LigneCerfaAutreTVAADeduire})
      l.Liste(ListeLignesCerfa(liste), 0, false, true, ntModif);
    if (type == TTypeTVA::ttvaCA3)
      for (void (*liste)(std::string&) : {LigneCerfa7C, LigneCerfa24, LignesCerfa23R5}) l.Liste(ListeLignesCerfa(liste), 0, false, true, ntModif);
  } else if (type != TTypeTVA::ttvaNull && n == 3) {
    l.Liste(ListeLignesCerfa(LignesCerfaAnnexe, type), 0, false, true, ntModif);
  } else if (Commence(Page, "3310CA3G") && n == 4) {
    using namespace RubriquesGroupeTVA;
    // Page 4 of the group return takes its boxes from RubriquesGroupeTVA. It gets this far because
    // the tests above stop at page 3.
    for (const char* liste : {TVABrute, TVAAntDeduite, TVADeductible, ReportCredit, TaxesAssimileesCA3, Remboursement, TaxeDueTIC,
                              CreditImputeTIC, AjoutAPayer})
      l.Liste(liste, 0, false, true, ntModif);
  }
  return l;
}

// Page geometry, in layout units: the A4 page band and the area the lines fill.
constexpr int32_t Gauche = 40, Droite = 748, Haut = 110, Bas = 1080, LargeurBoite = 92;

// The label joins the band's children and is not deleted here; the same holds for the fields and
// buttons.
void AjouterLibelle(TCBande& Fond, const std::string& Texte, const TRectVRE& R, int32_t Taille, bool Gras = false) {
  auto* l = new TCLabel;
  l->Caption = Texte;
  l->Font.Taille = Taille;
  if (Gras) l->Font.Style = fsGras;
  l->Transparent = true;
  l->SetBounds(R);
  Fond.ComposantsEnfants().Ajoute(l);
}

// C arrives newly allocated and passes to the band, so the caller must not delete it. Text is set
// to the left, every other type to the right.
void AjouterChamp(TCBande& Fond, TCChampDynamique* C, const std::string& Code, uint8_t Type, TNiveauTab Niveau, const TRectVRE& R) {
  C->SetCode(Code);
  C->TypeChamp = Type;
  C->NiveauTab = Niveau;
  C->Font.Taille = 8;
  C->Alignment = Type == ktcAlphaNum ? taGauche : taDroite;
  C->SetBounds(R);
  Fond.ComposantsEnfants().Ajoute(C);
}

// The sheet's bands freed whatever the way out of the write.
struct TFeuilleModele {
  TListeBandes Bandes;
  ~TFeuilleModele() { Bandes.DetruireComposants(); }
};

}  // namespace

// Lists the boxes that EcrireModeleTVA would draw, without writing a file; both start from
// LignesPage and so agree. A gross VAT line "08" yields "HT;08", then "TVA;08".
std::vector<TCaseModeleTVA> CasesModeleTVA(const std::string& Page) {
  std::vector<TCaseModeleTVA> cases;
  const TLignesModele lignes = LignesPage(Page);
  for (const TLigneModele& l : lignes.Lignes()) {
    if (l.Texte) cases.push_back({"TEXTE;" + l.Ref, l.Libelle, l.Niveau});
    if (l.HT) cases.push_back({"HT;" + l.Ref, l.Libelle, l.Niveau});
    if (l.TVA) cases.push_back({"TVA;" + l.Ref, l.Libelle, l.Niveau});
  }
  return cases;
}

// Apres names the box beside which a button sits; when empty, the button takes a row of its own
// after the lines. Only second pages have buttons.
std::vector<TBoutonModeleTVA> BoutonsModeleTVA(const std::string& Page) {
  // The instalment's refund request opens from its amount.
  if (Commence(Page, "3514A") && NumeroPage(Page) == 2) return {{"Remboursement de TVA", "@REMBOURSEMENT", "16"}};
  const TTypeTVA type = FormulairePage(Page);
  if (type == TTypeTVA::ttvaNull || NumeroPage(Page) != 2) return {};
  std::vector<TBoutonModeleTVA> boutons;
  // Trimmed because the button is placed by exact match with a line's code.
  const std::string credit = Trim(ListeLignesCerfa(LigneCerfaRemboursementCredit, type));
  // A member of a VAT group asks for no refund and has no TIC annex.
  if (Commence(Page, "3310MAU")) return {};
  boutons.push_back({"Remboursement de TVA", "@REMBOURSEMENT", credit});
  boutons.push_back({"Annexe 3310-TIC", "@TIC", ""});
  return boutons;
}

// Puts the whole page on one band and returns the path of the file written. The path depends on
// the page name alone, so repeated calls for a page use the same one.
std::string EcrireModeleTVA(const std::string& Page) {
  const std::vector<TLigneModele> lignes = LignesPage(Page).Lignes();
  const std::vector<TBoutonModeleTVA> boutons = BoutonsModeleTVA(Page);
  TFeuilleModele feuille;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  // Handed over before anything is added, so an exception further on still frees the band.
  feuille.Bandes.Ajoute(fond, false);

  // Title and period.
  AjouterLibelle(*fond, Page, {Gauche, 36, Droite, 56}, 12, true);
  AjouterLibelle(*fond, "Période du", {Gauche, 66, Gauche + 70, 82}, 8);
  AjouterLibelle(*fond, "au", {Gauche + 190, 66, Gauche + 210, 82}, 8);
  // The dates bear bare codes with no "TEXTE;" prefix, and CasesModeleTVA does not list them.
  for (auto [code, x] : {std::pair{"DATE_DEB_N", Gauche + 72}, std::pair{"DATE_DECL", Gauche + 214}}) {
    auto* d = new TCDyna;
    AjouterChamp(*fond, d, code, ktcAlphaNum, ntDispo, {x, 66, x + 110, 82});
  }

  // The lines, in as many columns as they need; a labelled line shows its label whole in one column.
  int32_t hauteur = 16;
  // Only buttons without a box need a row: on a return's second page the TIC button adds one, the
  // refund button none.
  const int32_t lignesBoutons = static_cast<int32_t>(std::count_if(boutons.begin(), boutons.end(), [](const auto& b) { return b.Apres.empty(); }));
  const int32_t nb = static_cast<int32_t>(lignes.size()) + lignesBoutons;
  int32_t parColonne = (Bas - Haut) / hauteur;
  // A height of 970 units in rows of 16 gives 60 rows a column. The division rounds up, so 61 rows
  // take 2 columns, and an empty page still gets 1, which keeps the width division below valid.
  int32_t colonnes = std::max<int32_t>(1, (nb + parColonne - 1) / parColonne);
  // Past 240 rows the height drops to 12, which gives 80 rows a column: 250 rows go from 5 columns
  // to 4.
  if (colonnes > 4) {
    hauteur = 12;
    parColonne = (Bas - Haut) / hauteur;
    colonnes = std::max<int32_t>(1, (nb + parColonne - 1) / parColonne);
  }
  const int32_t largeur = (Droite - Gauche) / colonnes;
  int32_t i = 0;
  // Fills a column downwards before starting the next. With 60 rows and two columns of 354 units,
  // rank 60 lands at left 394, top 110. The right and bottom stay 0, so callers use only the
  // corner.
  const auto Place = [&](int32_t Rang) {
    return TRectVRE{Gauche + (Rang / parColonne) * largeur, Haut + (Rang % parColonne) * hauteur, 0, 0};
  };
  for (const TLigneModele& l : lignes) {
    const TRectVRE p = Place(i++);
    const int32_t fin = p.Left + largeur - 6;
    const int32_t boites = (l.HT ? 1 : 0) + (l.TVA ? 1 : 0) + (l.Texte ? 2 : 0);
    // Boxes are packed against the right edge, a text counting as two. In one column, HT and TVA
    // start at 742 - 192 = 550: the first spans 550 to 642, the second 646 to 738.
    const int32_t debutBoites = fin - boites * (LargeurBoite + 4);
    const int32_t bas = p.Top + hauteur - 2;
    AjouterLibelle(*fond, colonnes == 1 ? l.Libelle : l.Ref, {p.Left, p.Top, debutBoites - 4, bas}, hauteur > 12 ? 7 : 6);
    int32_t x = debutBoites;
    // Each call moves x past the box just placed, so the calls run from left to right and an
    // absent box leaves no gap.
    const auto Boite = [&](const std::string& Champ, uint8_t Type, int32_t Largeur) {
      AjouterChamp(*fond, new TCRubrique, Champ + ";" + l.Ref, Type, l.Niveau, {x, p.Top, x + Largeur, bas});
      x += Largeur + 4;
    };
    if (l.Texte) Boite("TEXTE", ktcAlphaNum, 2 * LargeurBoite + 4);
    if (l.HT) Boite("HT", ktcMonnetaireSansZero, LargeurBoite);
    if (l.TVA) Boite("TVA", ktcMonnetaireSansZero, LargeurBoite);
    // A button that follows a box sits at the line's start, over nothing (a labelled line keeps its label).
    for (const TBoutonModeleTVA& b : boutons)
      if (!b.Apres.empty() && b.Apres == l.Ref) {
        auto* bouton = new TCBouton;
        bouton->Libelle = b.Libelle;
        bouton->Instructions = b.Instructions;
        bouton->SetBounds({debutBoites - 150, p.Top, debutBoites - 6, bas});
        fond->ComposantsEnfants().Ajoute(bouton);
      }
  }
  for (const TBoutonModeleTVA& b : boutons)
    if (b.Apres.empty()) {
      // Carries on with the counter of the lines, using the rows already counted in nb.
      const TRectVRE p = Place(i++);
      auto* bouton = new TCBouton;
      bouton->Libelle = b.Libelle;
      bouton->Instructions = b.Instructions;
      bouton->SetBounds({p.Left, p.Top, p.Left + 150, p.Top + hauteur - 2});
      fond->ComposantsEnfants().Ajoute(bouton);
    }

  const std::string dossier = KELChemin::GetCheminTempUtilisateur() + "/modeles_tva";
  std::error_code ec;
  // With an error_code, a folder that cannot be created raises nothing at this step.
  std::filesystem::create_directories(dossier, ec);
  const std::string fichier = dossier + "/" + Page + ".vre";
  EnregistrerFeuilleVRE(fichier, TEnregHeader::Nouveau(), feuille.Bandes, {});
  return fichier;
}

}  // namespace kel
