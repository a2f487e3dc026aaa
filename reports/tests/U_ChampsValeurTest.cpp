/*
 * Checks the fields that carry a value: set directly, computed from a formula, merged from a table
 * row, computed from a formula stored in a row, or supplied by the system. A test gives a field
 * its code and sources, calls Evaluer, then checks EnChaine, the value, and Caption, the text
 * shown. Calculations look up operands by code in ListeComposants or in their band; merge fields
 * look up rows in Donnees by key. Evaluation failures end up as marker texts such as "#CALCUL",
 * "#DPZ" or "#CHAMP".
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_ChampsValeur.h"

using namespace kel;

namespace {

// A band's children: fields owned by the list, freed at the end.
struct Liste {
  TListeComposants liste;
  ~Liste() { liste.DetruireComposants(); }
  // The returned pointer stays owned by the list: a test may configure the field through it but
  // must not delete it while it is still listed.
  template <typename T> T* Ajouter(const std::string& code) {
    auto* c = new T;
    c->SetCode(code);
    liste.Ajoute(c);
    return c;
  }
};

// A data source of two keyed rows: CODE (key), VALEUR, FORMULE, REPONSE.
void Remplir(TMemTable& t) {
  t.FieldDefs().Add("CODE", ftString, 20);
  t.FieldDefs().Add("VALEUR", ftString, 40);
  t.FieldDefs().Add("FORMULE", ftString, 200);
  t.FieldDefs().Add("REPONSE", ftString, 40);
  t.Open();
  t.SetIndexFieldNames("CODE");
  // Row B has no formula in FORMULE but a marker that sends the reader to REPONSE, here "[X]+1";
  // row A holds its formula directly.
  const char* lignes[][4] = {{"A", "premier", "[X]*2", "7"}, {"B", "second", "#CHAMP_DESTINATION", "[X]+1"}};
  for (const auto& l : lignes) {
    t.Append();
    t.FieldByName("CODE").SetAsString(l[0]);
    t.FieldByName("VALEUR").SetAsString(l[1]);
    t.FieldByName("FORMULE").SetAsString(l[2]);
    t.FieldByName("REPONSE").SetAsString(l[3]);
    t.Post();
  }
}

}  // namespace

TEST(TCChampDynamique, CodeValeurEtAffichage) {
  TCDyna d;
  EXPECT_EQ(d.Caption, "[AUCUN_CODE]");
  EXPECT_EQ(d.TypeChamp, ktcNumerique);
  d.SetEnDecimal(12.5);
  EXPECT_EQ(d.EnChaine(), "12,5");
  EXPECT_EQ(d.Caption, KELFormater::Chaine("12,5", ktcNumerique));
  EXPECT_NE(d.Caption, "[AUCUN_CODE]");
  // The texts a field shows when it has no number.
  struct Cas {
    uint8_t type;
    std::string valeur;
    std::string affiche;
  };
  // The value kept and the text shown are separate. For the custom type the value and FormatPerso
  // are joined with ";" before formatting, so "123456" with "@" becomes "123456;@".
  const Cas cas[] = {
      {ktcAlphaNum, "abc", "abc"},
      {ktcNumerique, "abc", "#VALEUR"},
      {ktcPersonnalise, "123456", KELFormater::Chaine("123456;@", ktcPersonnalise)},
  };
  for (const Cas& c : cas) {
    d.TypeChamp = c.type;
    d.FormatPerso = "@";
    d.SetEnChaine(c.valeur);
    EXPECT_EQ(d.Caption, c.affiche) << c.valeur;
  }
  d.SetEnChaine("#DPZ");
  EXPECT_THROW(d.EnDecimal(), EZeroDivide);
  // Answered by the printing program, else unchanged.
  d.SetEnChaine("5");
  d.Evaluer();
  EXPECT_EQ(d.EnChaine(), "5");
  d.SurEvaluer = [](TCChampDynamique& c) { c.SetEnChaine(c.Code() + "!"); };
  d.Evaluer();
  EXPECT_EQ(d.EnChaine(), "AUCUN_CODE!");
  TCChampDynamique simple;
  EXPECT_THROW(simple.Evaluer(), EAbstractError);
}

TEST(TCChampDynamique, LaValeurVoyageDansLEnregistrement) {
  TCDyna d;
  d.SetCode("MONTANT");
  d.SetEnChaine("1234,5");
  // The record's caption carries the raw value, not the formatted text, so that Coller can restore
  // the value and format it again.
  const TCorpsVRE corps = d.Copier();
  EXPECT_EQ(std::get<TBlocChamp>(corps).Label.Caption, "1234,5");
  TCDyna relu;
  relu.Coller(corps);
  EXPECT_EQ(relu.EnChaine(), "1234,5");
  EXPECT_EQ(relu.Caption, d.Caption);
  // A placeholder caption stays a placeholder.
  TCDyna vide;
  vide.SetCode("X");
  TCDyna relu2;
  relu2.Coller(vide.Copier());
  EXPECT_EQ(relu2.Caption, "[X]");
  EXPECT_EQ(LigneIndexVRE(d.Enregistrement()), "TCDYNA=MONTANT");
}

TEST(TCCalcul, ResultatsEtCache) {
  struct Cas {
    std::string regle;
    TTypeCalcul type;
    std::string valeurInitiale;
    bool obligatoire;
    std::string attendu;
  };
  // With A = 1 and B = 2 the formula gives 3: tcSomme adds it to the initial 10 for 13,
  // tcDifference subtracts it for 7. [A]/([B]-2) divides 1 by 0. An unknown operand spoils the
  // result when operands are mandatory, else it counts as 0, hence 1 + 0 = 1.
  const Cas cas[] = {
      {"[A]+[B]", tcSomme, "10", true, "13"},
      {"[A]+[B]", tcDifference, "10", true, "7"},
      {"[a]*4", tcAucun, "", true, "4"},  // formulas are kept in upper case
      {"[A]/([B]-2)", tcAucun, "", true, "#DPZ"},
      {"[A]+[INCONNU]", tcAucun, "", true, "#CALCUL"},
      {"[A]+[INCONNU]", tcAucun, "", false, "1"},
      {"[T]+1", tcAucun, "", true, "#CALCUL"},  // an alphanumeric field
      {"REF_EXTERNE+1", tcAucun, "", true, "#CALCUL"},
      {"[AUTRE]+1", tcAucun, "", true, "4"},  // another calculation is computed first
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.regle);
    Liste l;
    l.Ajouter<TCDyna>("A")->SetEnDecimal(1);
    l.Ajouter<TCDyna>("B")->SetEnDecimal(2);
    auto* t = l.Ajouter<TCDyna>("T");
    t->TypeChamp = ktcAlphaNum;
    t->SetEnChaine("abc");
    auto* autre = l.Ajouter<TCCalcul>("AUTRE");
    autre->SetRegle("[A]+[B]");
    auto* k = l.Ajouter<TCCalcul>("K");
    k->ListeComposants = &l.liste;
    // AUTRE needs the list too: K has it computed on the way, and it must find A and B itself to
    // give 3, then 3 + 1 = 4.
    autre->ListeComposants = &l.liste;
    k->SetRegle(c.regle);
    k->TypeCalcul = c.type;
    k->OperandeObligatoire = c.obligatoire;
    k->SetEnChaine(c.valeurInitiale);
    k->Evaluer();
    EXPECT_EQ(k->EnChaine(), c.attendu);
  }
}

TEST(TCCalcul, SommeRepriseDuCachePuisRecalculee) {
  Liste l;
  l.Ajouter<TCDyna>("A")->SetEnDecimal(1);
  l.Ajouter<TCDyna>("B")->SetEnDecimal(2);
  auto* k = l.Ajouter<TCCalcul>("S");
  k->ListeComposants = &l.liste;
  k->SetRegle("[A]+[B]");
  k->TypeCalcul = tcSomme;
  k->SetEnDecimal(10);
  int appels = 0;
  k->SurCalculer = [&](TCChampDynamique&) { ++appels; };
  k->Evaluer();
  EXPECT_EQ(k->EnChaine(), "13");
  k->Evaluer();
  EXPECT_EQ(k->EnChaine(), "13");
  // A forced calculation adds to the current value, not to the initial one: 13 + 3 = 16. The
  // second Evaluer reused the cached result, otherwise it would already have given 16.
  k->Calculer(true);
  EXPECT_EQ(k->EnChaine(), "16");
  EXPECT_EQ(appels, 3);
  l.liste.InvaliderChampsdeCalcul();
  EXPECT_EQ(k->ResultatCalcul, TCCalcul::NonCalcule);
  // An operand the fields do not know goes to the engine's handler.
  k->SetRegle("EXTERNE*2");
  k->TypeCalcul = tcAucun;
  k->SurRefNonTrouvee = [](const std::string& op) { return op == "EXTERNE" ? 21.0 : 0.0; };
  k->Calculer(true);
  EXPECT_EQ(k->EnChaine(), "42");
  // A calculation that names itself ends in an error, not in an endless recursion.
  k->SetRegle("[S]+1");
  k->Calculer(true);
  EXPECT_EQ(k->EnChaine(), "#CALCUL");
}

TEST(TCCalcul, ListeDeLaBande) {
  TCBande b;
  auto* a = new TCDyna;
  a->SetCode("A");
  a->SetEnDecimal(3);
  b.ComposantsEnfants().Ajoute(a);
  TCCalcul k;
  k.SetRegle("[A]*2");
  k.SetBandeMere(&b);
  k.Evaluer();
  EXPECT_EQ(k.EnChaine(), "6");
  b.ComposantsEnfants().DetruireComposants();
}

TEST(TCRubrique, FusionEtEcritureEnRetour) {
  TMemTable t;
  Remplir(t);
  TCRubrique r;
  r.Donnees = &t;
  r.TypeChamp = ktcAlphaNum;
  r.SetCode("VALEUR;B");
  EXPECT_EQ(r.ChampDeFusion(), "VALEUR");
  EXPECT_EQ(r.CleDeFusion(), "B");
  r.Evaluer();
  EXPECT_EQ(r.EnChaine(), "second");
  // Without a key: the current row.
  t.FindKey({Variant(std::string("A"))});
  // Clearing the key also shortens the code, and the evaluation then reads the row the table
  // stands on, here A.
  r.SetCleDeFusion("");
  EXPECT_EQ(r.Code(), "VALEUR");
  r.Evaluer();
  EXPECT_EQ(r.EnChaine(), "premier");
  // A key not found: "#CHAMP" and a line in the error report.
  r.SetCleDeFusion("Z");
  r.Evaluer();
  EXPECT_EQ(r.Caption, "#CHAMP");
  EXPECT_THROW(r.MAJDonnees(), Exception);
  // An edited value goes back into its row.
  r.SetCleDeFusion("B");
  r.SetEnChaine("modifié");
  r.MAJDonnees();
  t.FindKey({Variant(std::string("B"))});
  EXPECT_EQ(t.FieldByName("VALEUR").AsString(), "modifié");
  EXPECT_EQ(t.State(), dsBrowse);
  // A field with no data source shows "#CHAMP".
  TCRubrique seul;
  seul.Evaluer();
  EXPECT_EQ(seul.Caption, "#CHAMP");
}

TEST(TCRubrique, ModificationEtAnnulation) {
  TCBande b;
  TCRubrique r;
  r.SetBandeMere(&b);
  r.CouleurModif = 0x0000FF;
  r.SetModifie(true);
  EXPECT_TRUE(b.Modifie);
  EXPECT_EQ(r.Color(), 0x0000FF);
  r.SetModifie(false);
  EXPECT_EQ(r.Color(), 0xBFD3AD);
  r.SetEnChaine("42");
  // Cancelling does not bring back an earlier value: it resets to the type's own blank, "0" for a
  // number and "" for text, and clears the modified mark.
  r.AnnulerSaisie();
  EXPECT_EQ(r.EnChaine(), "0");
  r.TypeChamp = ktcAlphaNum;
  r.SetEnChaine("texte");
  r.AnnulerSaisie();
  EXPECT_EQ(r.EnChaine(), "");
  EXPECT_FALSE(r.Modifie());
}

TEST(TCCalculDyna, FormuleLueDansLaDonnee) {
  TMemTable t;
  Remplir(t);
  Liste l;
  l.Ajouter<TCDyna>("X")->SetEnDecimal(5);
  auto* k = l.Ajouter<TCCalculDyna>("REPONSE;A");
  k->ListeComposants = &l.liste;
  k->Donnees = &t;
  // The code names the answer column and the key, ChampDeFusion the column that holds the formula:
  // row A gives [X]*2, so 5 * 2 = 10.
  k->ChampDeFusion = "FORMULE";
  k->Evaluer();
  EXPECT_EQ(k->Regle(), "[X]*2");
  EXPECT_EQ(k->EnChaine(), "10");
  // "#CHAMP_DESTINATION": the formula is the answer column's text.
  k->SetCode("REPONSE;B");
  k->Evaluer();
  EXPECT_EQ(k->Regle(), "[X]+1");
  EXPECT_EQ(k->EnChaine(), "6");
  k->MAJDonnees();
  t.FindKey({Variant(std::string("B"))});
  EXPECT_EQ(t.FieldByName("REPONSE").AsString(), "6");
  // Missing operands count 0 in a merge calculation.
  k->SetCode("REPONSE;A");
  // Supprime counts from 1 and hands X back without freeing it, hence the delete; k stays in the
  // list.
  delete l.liste.Supprime(1);
  k->Evaluer();
  EXPECT_EQ(k->EnChaine(), "0");
  k->SetCode("REPONSE;Z");
  k->Evaluer();
  EXPECT_EQ(k->Caption, "#CHAMP");
  EXPECT_EQ(k->Regle(), "");
}

TEST(TCSysteme, DatesEtPages) {
  TCSysteme s;
  EXPECT_EQ(s.Code(), "DATE");
  // The day read before or after the evaluation (midnight may pass in between).
  const std::string avant = DateToStr(Now());
  s.Evaluer();
  const std::string apres = DateToStr(Now());
  EXPECT_TRUE(s.EnChaine() == avant || s.EnChaine() == apres) << s.EnChaine();
  struct Cas {
    std::string code;
    int32_t avant, local;
    std::string attendu;
  };
  // PAGE(G) adds the pages before to the local number, 3 + 2 = 5, while PAGE(L) gives the local
  // number alone, and an empty text for 0. Codes are case-sensitive: "page(l)" is not recognised
  // and the preset "avant" survives.
  for (const Cas& c : {Cas{"PAGE(G)", 3, 2, "5"}, Cas{"PAGE(L)", 3, 2, "2"}, Cas{"PAGE(L)", 0, 0, ""},
                       Cas{"page(l)", 0, 4, "avant"}}) {
    s.SetCode(c.code);
    s.SetEnChaine("avant");
    s.TypeChamp = ktcAlphaNum;
    s.NbPagesAvant = c.avant;
    s.NumeroDePageLocal = c.local;
    s.Evaluer();
    EXPECT_EQ(s.EnChaine(), c.attendu) << c.code;
  }
}
