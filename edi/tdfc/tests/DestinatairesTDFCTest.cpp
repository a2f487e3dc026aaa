// The EDI-TDFC choice of recipients: the ticking rules on a grid of rows, and, on an opened dossier with
// recipients written for the test, the offered recipients as the query returns them and the saved choice.
#include "edi/tdfc/DestinatairesTDFC.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"

namespace kel {
namespace {

TDestinataireTDFC Dest(const char* Code, const char* Type) {
  TDestinataireTDFC d;
  d.DEST_CODE = Code;
  d.DEST_TYPE = Type;
  return d;
}

class DestinatairesTDFC : public ::testing::Test {
protected:
  void SetUp() override { Dialogue = test::RepondreAuxQuestions(mrYes); }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
  const std::vector<TDestinataireTDFC> Grille = {Dest("BQ1", "BQE"), Dest("CEC1", "CEC"), Dest("DGI", "DGI"),
                                                 Dest("OG1", "OGA"), Dest("OG2", "OGA"), Dest("SIE1", "SIE")};
  const TDestinataireTDFC& Ligne(const char* Code) const {
    for (const TDestinataireTDFC& d : Grille)
      if (d.DEST_CODE == Code) return d;
    throw std::logic_error(Code);
  }
};

TEST_F(DestinatairesTDFC, UnSeulOGA) {
  TChoixDestinatairesTDFC c;
  c.Choisis = {"DGI"};
  ASSERT_TRUE(c.Cocher(Ligne("OG1"), Grille));
  EXPECT_EQ(c.Types, "DO");
  EXPECT_FALSE(c.Cocher(Ligne("OG2"), Grille));
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Vous avez déjà selectionné un destinataire OGA,\rvous ne pouvez en choisir qu'un seul !"});
  EXPECT_EQ(c.Choisis, (std::set<std::string>{"DGI", "OG1"}));
  // Unticking the chosen centre lets another be chosen.
  ASSERT_TRUE(c.Cocher(Ligne("OG1"), Grille));
  ASSERT_TRUE(c.Cocher(Ligne("OG2"), Grille));
  EXPECT_EQ(c.Choisis, (std::set<std::string>{"DGI", "OG2"}));
}

TEST_F(DestinatairesTDFC, EnvoisSpeciaux) {
  struct TCas {
    bool Attestation, Conformite;
    const char* Code;
    bool Accepte;
  };
  for (const TCas& k : {TCas{true, false, "CEC1", true}, {true, false, "OG1", false}, {true, false, "BQ1", false},
                        {false, true, "OG1", true}, {false, true, "BQ1", false}}) {
    TChoixDestinatairesTDFC c;
    c.AttestationOG = k.Attestation;
    c.ExamenConformite = k.Conformite;
    EXPECT_EQ(c.Cocher(Ligne(k.Code), Grille), k.Accepte) << k.Code;
    EXPECT_EQ(c.Choisis.count(k.Code), k.Accepte ? 1u : 0u) << k.Code;
  }
}

TEST_F(DestinatairesTDFC, EnvoiVersLaBanque) {
  TChoixDestinatairesTDFC c;
  c.Choisis = {"DGI", "OG1"};
  c.LibelleGroupe = "Société Mère";
  c.FiscaleNormale = false;
  c.SocieteMembre = c.SocieteTete = true;
  ASSERT_TRUE(c.Cocher(Ligne("BQ1"), Grille));
  // The bank alone remains, with the normal declaration.
  EXPECT_EQ(c.Choisis, std::set<std::string>{"BQ1"});
  EXPECT_EQ(c.Types, "B");
  EXPECT_TRUE(c.EnvoiBanque && c.FiscaleNormale && !c.SocieteMembre && !c.SocieteTete && !c.TypesDeclarationActifs);
  EXPECT_FALSE(c.Cocher(Ligne("DGI"), Grille));
  // The last bank unticked gives the group head its boxes back.
  ASSERT_TRUE(c.Cocher(Ligne("BQ1"), Grille));
  EXPECT_TRUE(c.Choisis.empty());
  EXPECT_TRUE(!c.EnvoiBanque && c.SocieteMembre && c.SocieteTete && c.TypesDeclarationActifs);
  ASSERT_TRUE(c.Cocher(Ligne("DGI"), Grille));
  EXPECT_EQ(c.Types, "D");
}

class DestinatairesTDFCDossier : public TDossierOuvertTest {
protected:
  void SetUp() override {
    TDossierOuvertTest::SetUp();
    Sql("DELETE FROM DESTINATAIRE", "DB_C_COMPTA");
    Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_LIB) VALUES ('DGI', 'DGI', 'Impots'), ('OG1', 'OGA', 'Centre'), "
        "('OG''2', 'OGA', 'Autre centre'), ('BQ1', 'BQE', 'Banque'), ('SIE1', 'SIE', 'SIE'), ('CEC1', 'CEC', 'Cabinet')",
        "DB_C_COMPTA");
    Sql("DELETE FROM INFOS_FENETRE");
  }
  static std::vector<std::string> Codes(const std::string& Requete) {
    std::vector<std::string> r;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", Requete);
    for (; !q->Eof(); q->Next()) r.push_back(q->FieldByName("DEST_CODE").AsString());
    return r;
  }
  using V = std::vector<std::string>;
};

TEST_F(DestinatairesTDFCDossier, DestinatairesProposes) {
  EXPECT_EQ(Codes(RequeteDestinatairesTDFC(true, "O", "", {}, {})), (V{"BQ1", "CEC1", "DGI", "OG'2", "OG1"}));
  // A firm of type "E" never lists a centre, even asked for all or as the dossier's.
  EXPECT_EQ(Codes(RequeteDestinatairesTDFC(true, "E", "", {}, {})), (V{"BQ1", "CEC1", "DGI"}));
  EXPECT_EQ(Codes(RequeteDestinatairesTDFC(false, "E", "OG1", {}, {})), (V{"DGI"}));
  // The DGI, the dossier's centre, its banks' recipients and the chosen ones; a code with a quote stays a value.
  EXPECT_EQ(Codes(RequeteDestinatairesTDFC(false, "O", "OG'2", {"BQ1"}, {"CEC1"})), (V{"BQ1", "CEC1", "DGI", "OG'2"}));
}

TEST_F(DestinatairesTDFCDossier, EtatSauve) {
  TChoixDestinatairesTDFC c;
  std::vector<std::string> etats;
  std::map<std::string, std::string> controles;
  // Nothing saved: the DGI.
  c.Restaurer(etats, controles);
  EXPECT_EQ(c.Choisis, std::set<std::string>{"DGI"});
  EXPECT_EQ(c.Types, "D");
  for (const char* l : {"LISTE_ETAT=2033A", "CODE_DEST=OG1", "CODE_DEST=DISPARU", "CODE_DEST=CEC1", "CheckBoxAR=TRUE",
                        "EditMotif=a=b", "sans egal"})
    Sql(std::string("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDITDFC', '") + l + "')");
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormAutre', 'CODE_DEST=BQ1')");
  c.Restaurer(etats, controles);
  // A recipient deleted since is dropped; the value of a control is split at the first "=".
  EXPECT_EQ(c.Choisis, (std::set<std::string>{"CEC1", "OG1"}));
  EXPECT_EQ(c.Types, "CO");
  EXPECT_EQ(etats, V{"2033A"});
  EXPECT_EQ(controles, (std::map<std::string, std::string>{{"CheckBoxAR", "TRUE"}, {"EditMotif", "a=b"}}));
}

}  // namespace
}  // namespace kel
