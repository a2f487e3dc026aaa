// The interposed legal entities on each store: the reference proposed, the checks of an entity and of its
// reference, the buildings ticked from a stored list and written back, the ten-building limit, and the years an
// entity appears in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "yearend/tvvi/EntitesTVVI.h"

namespace kel {
namespace {

class EntitesTVVI : public TDossierOuvertMagasinTest {
protected:
  EntitesTVVI() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"ENTITE", "IMMEUBLE"}) Compta(Format("DELETE FROM %s", t));
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TVVI_CERFA");
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Entite(int Code, int Ref) { Compta(Format("INSERT INTO ENTITE (ENT_CODE, ENT_REF, ENT_RS) VALUES (%d, %d, \"SCI %d\")", Code, Ref, Ref)); }
  // Buildings of references Premiere..Derniere in key order.
  static void Immeubles(int Premiere, int Derniere) {
    for (int r = Premiere; r <= Derniere; ++r)
      Compta(Format("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_BUR) VALUES (%d, %d, \"Ville %d\")", r, r, r));
  }
};

TEST_P(EntitesTVVI, ReferencesEtControles) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(ReferenceNouvelleEntiteTVVI(), 1);
  Entite(1, 1);
  Entite(2, 2);
  Entite(3, 5);
  EXPECT_EQ(ReferenceNouvelleEntiteTVVI(), 6);
  // The last row by key holds 3: the first free reference after it.
  Entite(4, 3);
  EXPECT_EQ(ReferenceNouvelleEntiteTVVI(), 4);

  struct TCas {
    bool Vide;
    int Ref, Precedente, Code;
    const char* Message;
    bool Restaurer;
  };
  for (const TCas& c : {TCas{false, 5, 1, 1, "Une entité avec cette référence existe déjà", true},
                        TCas{false, 5, 5, 3, "", false},
                        TCas{false, 5, 0, 3, "", false},
                        TCas{true, 0, 1, 1, "Référence non renseignée !", true},
                        TCas{false, 0, 1, 1, "Une entité ne peut pas avoir 0 pour référence !", false},
                        TCas{false, 9, 1, -1, "", false}}) {
    const TRefusReferenceTVVI r = ControlerReferenceEntiteTVVI(c.Vide, c.Ref, c.Precedente, c.Code);
    EXPECT_EQ(r.Message, c.Message) << c.Ref;
    EXPECT_EQ(r.Restaurer, c.Restaurer) << c.Ref;
  }

  TEntiteTVVI e{"SCI A", "SCI", "rue Haute", "75001", "Paris"};
  EXPECT_FALSE(ControlerEntiteTVVI(e));
  for (const auto& [champ, message] :
       std::vector<std::pair<std::string TEntiteTVVI::*, const char*>>{{&TEntiteTVVI::RaisonSociale, "La raison sociale n’est pas renseignée !"},
                                                                       {&TEntiteTVVI::Titre, "La forme juridique n’est pas renseignée !"},
                                                                       {&TEntiteTVVI::Voie, "Intitulé de la voie non renseigné !"},
                                                                       {&TEntiteTVVI::CodePostal, "Code postal non renseigné !"},
                                                                       {&TEntiteTVVI::Ville, "Ville non renseignée !"}}) {
    TEntiteTVVI v = e;
    v.*champ = "  ";
    EXPECT_EQ(ControlerEntiteTVVI(v).Message, message);
  }
}

// "3;7;" ticks 3 and 7 and is written back the same; "7;3;" ticks both (in the buildings' order when written);
// a reference of no building is dropped; the eleventh tick is refused.
TEST_P(EntitesTVVI, SelectionDesImmeubles) {
  if (!Ouvert()) GTEST_SKIP();
  Immeubles(1, 9);
  for (const auto& [stockee, ecrite] : std::vector<std::pair<std::string, std::string>>{
           {"3;7;", "3;7;"}, {"7;3;", "3;7;"}, {"12;3;", "3;"}, {"", ""}, {" 4 ; 9;", "4;9;"}}) {
    const std::vector<TImmeubleSelectionTVVI> s = SelectionImmeublesTVVI(stockee);
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(ListeImmeublesTVVI(s), ecrite) << stockee;
  }
  EXPECT_EQ(SelectionImmeublesTVVI("3;").at(2).Ville, "Ville 3");

  Immeubles(10, 11);
  std::vector<TImmeubleSelectionTVVI> s = SelectionImmeublesTVVI("1;2;3;4;5;6;7;8;9;10;11;");
  EXPECT_EQ(ListeImmeublesTVVI(s), "1;2;3;4;5;6;7;8;9;10;");
  EXPECT_EQ(CocherImmeubleTVVI(s, 10, true), "La séléction maximum de 10 immeubles est atteinte !");
  EXPECT_FALSE(s[10].Coche);
  EXPECT_EQ(CocherImmeubleTVVI(s, 0, false), "");
  EXPECT_EQ(CocherImmeubleTVVI(s, 10, true), "");
  EXPECT_EQ(ListeImmeublesTVVI(s), "2;3;4;5;6;7;8;9;10;11;");
}

// The reference cells of section IV only ("_REF" at the end, "EJ" in the code), each year once.
TEST_P(EntitesTVVI, AnneesDesDeclarations) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(AnneesDeclarationEntiteTVVI(4), "");
  for (const auto& [code, valeur] : std::vector<std::pair<const char*, int>>{{"2024EJ001_EJ01_REF", 4},
                                                                              {"2023EJ001_EJ02_REF", 4},
                                                                              {"2024EJ002_EJ01_REF", 4},
                                                                              {"2025EJ001_EJ01_REFIM1", 4},
                                                                              {"2022IM001_IM01_REF", 4},
                                                                              {"2021EJ001_EJ01_REF", 5}})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO TVVI_CERFA (TVVI_CODE, TVVI_VALEUR) VALUES (\"%s\", %d)", code, valeur));
  EXPECT_EQ(AnneesDeclarationEntiteTVVI(4), "2023;2024");
}

KEL_INSTANCIER_MAGASINS(EntitesTVVI);

}  // namespace
}  // namespace kel
