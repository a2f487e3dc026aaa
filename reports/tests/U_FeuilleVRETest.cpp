/*
 * Checks the rules behind a report's entry sheet without opening a window: moving between fields,
 * title, component order, typing, validation, totals, zoom, choice lists and closing. Each rule is
 * a free function called on fields and bands built in the test. Typing is covered in steps:
 * FiltrerCaractere turns a character into the new text or refuses it, ValiderSaisie stores the
 * text in the field, and CorrigerCalculs carries the change to the totals. Component lists take
 * plain pointers, so each test must keep its components alive while a list is in use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/U_FeuilleVRE.h"

namespace kel {
namespace {

// Owned fields at given top-left corners, 40 x 10, all of one tab level.
struct Champs {
  // Owns the fields that `liste` only points to; being declared first, it is destroyed after the
  // list.
  std::vector<std::unique_ptr<TCRubrique>> tous;
  TListeComposants liste;
  // The returned pointer stays valid when the vector grows, since each field is allocated on its
  // own.
  TCRubrique* Ajouter(const std::string& code, int32_t x, int32_t y, TNiveauTab n = ntModif) {
    auto c = std::make_unique<TCRubrique>();
    c->SetCode(code);
    c->NiveauTab = n;
    c->SetBounds({x, y, x + 40, y + 10});
    liste.Ajoute(c.get());
    tous.push_back(std::move(c));
    return tous.back().get();
  }
};

// The cast is unchecked, so the component must be a field. A null result becomes "aucun", which
// makes a failed search readable in the test output.
std::string Code(const TCComposant* c) { return c ? static_cast<const TCChampDynamique*>(c)->Code() : "aucun"; }

TEST(FeuilleVRE, TabulationLigneParLigne) {
  Champs f;
  TCRubrique* a = f.Ajouter("A", 10, 100);
  f.Ajouter("C", 200, 105);  // 5 below: same row as A
  f.Ajouter("B", 100, 95);
  TCRubrique* d = f.Ajouter("D", 50, 106);  // 6 below: the next row
  f.Ajouter("E", 10, 300);
  // X lies between D and E but on another tab level, so the ntModif walks must pass over it.
  f.Ajouter("X", 20, 150, ntInter);
  struct CasTab {
    TCRubrique* Depuis;
    bool Shift;
    std::string Attendu;
  };
  // Indexes follow the order of the Ajouter calls: 4 is E and 5 is X.
  TCRubrique* e = f.tous[4].get();
  // Forward: the leftmost field right of the start within 5 units of its top, else the highest row below it
  // (leftmost in that row); backward mirrored.
  for (const CasTab& c : {CasTab{a, false, "B"}, CasTab{d, false, "C"}, CasTab{a, true, "B"}, CasTab{e, true, "C"},
                          CasTab{d, true, "C"}}) {
    // D forward: C's top, 105, is within 5 of 106 and C is to the right, so C wins. E backward:
    // the lowest row above holds D at 106 and C at 105, and its rightmost field is C.
    EXPECT_EQ(Code(ChercherParTabulation(*c.Depuis, f.liste, ntModif, c.Shift)), c.Attendu) << c.Depuis->Code() << c.Shift;
  }
  // From the last field forward, the walk wraps to the first.
  EXPECT_EQ(Code(ChercherParTabulation(*f.tous[4], f.liste, ntModif, false)), "A");
  // The only field of its level finds nothing, even after the wrap.
  EXPECT_EQ(ChercherParTabulation(*f.tous[5], f.liste, ntInter, false), nullptr);
}

TEST(FeuilleVRE, FlechesAlignementsDAbord) {
  Champs f;
  TCRubrique* centre = f.Ajouter("M", 100, 100);
  f.Ajouter("DROITE", 200, 100);
  f.Ajouter("DIAG", 160, 140);
  f.Ajouter("HAUT", 100, 20);
  // DIAG is nearer horizontally (160 against 200), but DROITE has the same top as the start and is
  // preferred.
  EXPECT_EQ(Code(ChercherParFleche(*centre, f.liste, flDroite)), "DROITE");
  EXPECT_EQ(Code(ChercherParFleche(*centre, f.liste, flHaut)), "HAUT");
  // No field is straight below, so one that is below and off to the side is accepted.
  EXPECT_EQ(Code(ChercherParFleche(*centre, f.liste, flBas)), "DIAG");
  // Unlike the Tab walk, arrows do not wrap.
  EXPECT_EQ(ChercherParFleche(*centre, f.liste, flGauche), nullptr);
}

TEST(FeuilleVRE, TitreEtOrdreDEcriture) {
  TEnregHeader h = TEnregHeader::Nouveau();
  // The folders between drive and file name shrink to "..."; the brackets hold the new header's
  // default title and author.
  EXPECT_EQ(TitreFeuilleVRE("C:\\ETATS\\COMPTA\\ANNEE2024\\BILAN_DETAILLE.VRE", h),
            "C:\\...\\BILAN_DETAILLE.VRE [Sans titre (Auteur inconnu)]");
  EXPECT_EQ(TitreFeuilleVRE("SANSTITRE.VRE", h), "SANSTITRE.VRE [Sans titre (Auteur inconnu)]");
  // A long name without a folder has nothing to shorten and stays whole.
  EXPECT_EQ(TitreFeuilleVRE(std::string(40, 'A') + ".VRE", h), std::string(40, 'A') + ".VRE [Sans titre (Auteur inconnu)]");

  TListeBandes bandes;
  auto* rupture = new TCRupture;
  rupture->SetTypeBande(tbDebutRupture);
  rupture->SetBounds({20, 20, 768, 60});
  auto* detail = new TCBande;
  detail->SetTypeBande(tbDetail);
  detail->SetBounds({20, 60, 768, 100});
  bandes.Ajoute(rupture, false);
  bandes.Ajoute(detail, false);
  auto* calcul = new TCCalcul;
  auto* r1 = new TCRubrique;
  r1->NiveauTab = ntModif;
  auto* r2 = new TCRubrique;
  r2->NiveauTab = ntModif;
  r2->SetBounds({30, 70, 60, 80});
  rupture->ComposantsEnfants().Ajoute(calcul);
  rupture->ComposantsEnfants().Ajoute(r1);
  detail->ComposantsEnfants().Ajoute(r2);
  TListeComposants liste;
  ClasserComposants(bandes, liste, true);
  // Two bands, two fields and a calculation. LComposant counts from 1.
  ASSERT_EQ(liste.NbComposants(), 5);
  EXPECT_EQ(liste.LComposant(1), rupture);
  EXPECT_EQ(liste.LComposant(2), r1);
  EXPECT_EQ(liste.LComposant(3), detail);
  // The calculation was added before r1 in the break band, yet it goes to the end of the list,
  // after the detail band and its field.
  EXPECT_EQ(liste.LComposant(5), calcul);
  // A data field of a break band goes with tab level 0.
  EXPECT_EQ(r1->NiveauTab, ntDispo);
  // The same level in a detail band is left alone.
  EXPECT_EQ(r2->NiveauTab, ntModif);
  // Moving up never goes above the bands' first line.
  RecalculerYComposants(bandes, 65, -100);
  // 70 - 100 would be -30, so the field stops at 20, the top of the first band.
  EXPECT_EQ(r2->Top(), 20);
  // Top and bottom move by the same amount, so stopping early does not squash the field.
  EXPECT_EQ(r2->Height(), 10);
  // The bands were made with new and no smart pointer holds them, so the list is told to destroy
  // its contents.
  bandes.DetruireComposants();
}

TEST(FeuilleVRE, ToucheEtFiltreDeSaisie) {
  // Accented letters are not treated alike: "é" does not start an edit, "à" and "ç" do.
  EXPECT_FALSE(CaractereDemarreEdition(U'é'));
  EXPECT_TRUE(CaractereDemarreEdition(U'à'));
  EXPECT_TRUE(CaractereDemarreEdition(U'ç'));
  EXPECT_FALSE(CaractereDemarreEdition(27));

  TCRubrique date;
  date.TypeChamp = ktcDate1;
  std::string t;
  // The filter returns the whole new text, which is fed back for the next key. The slashes are
  // added by the filter, the last one as soon as the month has two digits. A refusal would leave
  // "?" in the text.
  for (char32_t c : {U'1', U'2', U'0', U'3'}) t = FiltrerCaractere(date, false, t, c).value_or("?");
  EXPECT_EQ(t, "12/03/");
  EXPECT_FALSE(FiltrerCaractere(date, false, "1", U'-'));
  EXPECT_FALSE(FiltrerCaractere(date, false, "1", U'.'));

  TCRubrique montant;
  montant.TypeChamp = ktcMonnetaire;
  struct CasFiltre {
    bool Calc;
    std::string Texte;
    char32_t Car;
    // The complete text after the key, or nullopt when the character is refused.
    std::optional<std::string> Attendu;
  };
  // A point is turned into the decimal comma, an operator passes only in calculator mode, and
  // character 8 removes the last character.
  for (const CasFiltre& c : {CasFiltre{false, "12", U'.', "12,"}, CasFiltre{false, "12", U'*', std::nullopt},
                             CasFiltre{true, "12", U'*', "12*"}, CasFiltre{false, "", U'-', "-"},
                             CasFiltre{false, "1", U'a', std::nullopt}, CasFiltre{false, "12", 8, "1"}}) {
    EXPECT_EQ(FiltrerCaractere(montant, c.Calc, c.Texte, c.Car), c.Attendu) << c.Texte << " " << static_cast<int>(c.Car);
  }
  TCRubrique texte;
  texte.TypeChamp = ktcAlphaNum;
  EXPECT_FALSE(FiltrerCaractere(texte, false, "a", 13));
  EXPECT_EQ(FiltrerCaractere(texte, false, "a", U'é'), "aé");
}

TEST(FeuilleVRE, ValidationCalculatriceEtTotaux) {
  TCRubrique m;
  m.TypeChamp = ktcMonnetaire;
  std::string erreur;
  // On failure the field takes the previous text given as the fourth argument; nothing had been
  // stored in it before.
  EXPECT_FALSE(ValiderSaisie(m, "abc", false, "10", erreur));
  EXPECT_EQ(erreur, "Erreur de conversion (abc) !");
  EXPECT_EQ(m.EnChaine(), "10");
  // An empty entry is valid for an amount and counts as 0.
  EXPECT_TRUE(ValiderSaisie(m, "", false, "10", erreur));
  EXPECT_EQ(m.EnChaine(), "0");
  // The field type decides: an amount is computed, while plain text comes back untouched.
  EXPECT_EQ(ResultatCalculatrice(ktcMonnetaire, "12*10"), "120");
  EXPECT_EQ(ResultatCalculatrice(ktcAlphaNum, "12*10"), "12*10");

  // A band of 10 and 20 whose total shows 30; 10 becomes 15: the total shows 35.
  TCBande bande;
  auto* a = new TCRubrique;
  a->SetCode("A");
  a->SetEnChaine("10");
  auto* b = new TCRubrique;
  b->SetCode("B");
  b->SetEnChaine("20");
  bande.ComposantsEnfants().Ajoute(a);
  bande.ComposantsEnfants().Ajoute(b);
  TCCalcul total;
  total.TypeCalcul = tcSomme;
  total.SetRegle("[A]+[B]");
  total.SetEnDecimal(30);
  TListeComposants vivants;
  // The total lives on the stack, so this list must never destroy it; only the band's children,
  // made with new, are destroyed at the end.
  vivants.Ajoute(&total);
  a->SetEnChaine("15");
  // The field must already hold the new value; the old one is passed as text.
  CorrigerCalculs(bande, *a, "10", vivants);
  EXPECT_EQ(total.EnDecimal(), 35);
  EXPECT_EQ(a->EnChaine(), "15");
  bande.ComposantsEnfants().DetruireComposants();
}

TEST(FeuilleVRE, ZoomDansSesBornes) {
  struct CasZoom {
    TZoomFeuille Zoom;
    int32_t HauteurModif, HauteurBande;
    double Attendu;
  };
  // Reducing stops once the band is down to half the edit height (500 of 1000), enlarging once it
  // reaches twice that height (2000). The factors undo each other: 0.8 * 1.25 = 1.
  for (const CasZoom& c : {CasZoom{zfReduire, 1000, 1000, 0.8}, CasZoom{zfReduire, 1000, 501, 0.8},
                           CasZoom{zfReduire, 1000, 500, 1.0}, CasZoom{zfAgrandir, 1000, 1000, 1.25},
                           CasZoom{zfAgrandir, 1000, 1999, 1.25}, CasZoom{zfAgrandir, 1000, 2000, 1.0}}) {
    EXPECT_EQ(FacteurZoomFeuille(c.Zoom, c.HauteurModif, c.HauteurBande), c.Attendu)
        << static_cast<int>(c.Zoom) << " " << c.HauteurBande;
  }
}

TEST(FeuilleVRE, ChampListeDeChoix) {
  TCRubrique choix;
  choix.TypeChamp = ktcPersonnalise;
  choix.FormatPerso = "@DB_C_COMMUN;VILLES;VIL_NOM";
  ASSERT_TRUE(EstChampListeChoix(choix));
  const std::optional<TSourceListeChoix> s = SourceListeChoix(choix.FormatPerso);
  // ASSERT, because the optional is dereferenced next.
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Alias, "DB_C_COMMUN");
  EXPECT_EQ(RequeteListeChoix(*s), "SELECT VIL_NOM FROM VILLES");
  // The format names what goes into the query: anything but plain names is refused.
  for (const char* f : {"@DB;VILLES", "@;VILLES;VIL_NOM", "@DB;VILLES;VIL_NOM FROM X;--", "@DB;VILLES WHERE 1=1;VIL_NOM",
                        "@DB;VILLES;"})
    EXPECT_FALSE(SourceListeChoix(f)) << f;
  // Only Backspace and Escape pass; every other character is the list's.
  EXPECT_EQ(FiltrerCaractere(choix, false, "Paris", 8), "Pari");
  // Escape is accepted and leaves the text as it is, which differs from a refusal.
  EXPECT_EQ(FiltrerCaractere(choix, false, "Paris", 27), "Paris");
  EXPECT_FALSE(FiltrerCaractere(choix, false, "Paris", U'a'));
  EXPECT_FALSE(FiltrerCaractere(choix, false, "Paris", 13));
  // A personalised format without the at sign is no list.
  TCRubrique autre;
  autre.TypeChamp = ktcPersonnalise;
  autre.FormatPerso = "dd/mm/yyyy";
  EXPECT_FALSE(EstChampListeChoix(autre));
}

TEST(FeuilleVRE, Fermeture) {
  struct CasFermeture {
    bool Modifie;
    TFermeOp Op;
    int Reponse;
    TDecisionFermeture Attendu;
  };
  // The reply matters only for a modified sheet with foDemander: 6 saves and closes, 7 closes
  // without saving, 2 stays. An unmodified sheet closes without saving even with foValider.
  for (const CasFermeture& c : {CasFermeture{false, foValider, 0, dfFermer}, CasFermeture{true, foValider, 0, dfEnregistrerEtFermer},
                                CasFermeture{true, foDemander, 6, dfEnregistrerEtFermer}, CasFermeture{true, foDemander, 7, dfFermer},
                                CasFermeture{true, foDemander, 2, dfRester}, CasFermeture{true, foJamaisValider, 6, dfFermer}}) {
    EXPECT_EQ(DecisionFermeture(c.Modifie, c.Op, c.Reponse), c.Attendu) << c.Modifie << " " << static_cast<int>(c.Op);
  }
  EXPECT_EQ(FermeOpJamaisValider(false), foDemander);
  EXPECT_EQ(FermeOpJamaisValider(true), foJamaisValider);
}

}  // namespace
}  // namespace kel
