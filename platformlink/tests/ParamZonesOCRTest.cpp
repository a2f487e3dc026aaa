// The recognition keyword settings' rules on the open firm's accounting commons: the keyword's normal form,
// the refusals of an empty or existing keyword, the last keyword of a kind kept, the question before a
// deletion, and a closing without the client component that reaches nothing else.
#include <gtest/gtest.h>

#include "data/U_KELTable.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_ParamZonesOCR.h"

namespace kel {
namespace {

// The message box's window: records the texts and answers the questions.
class TDialogueOCR : public IDialogueStandard {
public:
  int Executer(const std::string& message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(message);
    return Reponse;
  }
  std::vector<std::string> Messages;
  int Reponse = mrYes;
};

class ParamZonesOCR : public TDossierOuvertTest {
protected:
  ParamZonesOCR() {
    Sql("DELETE FROM ROXA", "DB_C_COMPTA");
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
  }
  ~ParamZonesOCR() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static std::vector<std::string> Roxa() {
    return Lignes("SELECT RO_TYPE, RO_VALEUR FROM ROXA ORDER BY RO_TYPE, RO_VALEUR", "DB_C_COMPTA");
  }
  std::shared_ptr<TDialogueOCR> Dialogue = std::make_shared<TDialogueOCR>();
};

TEST(MotCleOCR, FormeNormale) {
  const struct {
    const char* Saisie;
    const char* Attendu;
  } cas[] = {
      {"total ttc", "TOTALTTC"}, {" Total  TTC ", "TOTALTTC"}, {"échéance à", "ECHEANCEA"}, {"   ", ""},
      {"\tnet\t", "NET"},        {"n°", "N°"},                  {"x\\y\"z", "X\\Y\"Z"},   {"", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(NormaliserMotCleOCR(c.Saisie), c.Attendu) << c.Saisie;
}

TEST_F(ParamZonesOCR, AjoutsEtRefus) {
  TParamZonesOCR p;
  p.ChargerListe(3);
  EXPECT_EQ(p.TypeEnreg(), "TTC");
  EXPECT_EQ(p.TitreSaisie(), "Saisie TTC");
  EXPECT_TRUE(p.AjouterObjet(std::string("total ttc")));
  EXPECT_FALSE(p.AjouterObjet(std::string("Total TTC")));
  EXPECT_FALSE(p.AjouterObjet(std::string("   ")));
  EXPECT_FALSE(p.AjouterObjet(std::nullopt));  // the input box cancelled
  EXPECT_EQ(Dialogue->Messages,
            (std::vector<std::string>{"Paramètre déjà existant !", "Impossible d'enregistrer un paramètre vide !"}));
  // The same keyword is another row under another kind.
  p.ChargerListe(6);
  EXPECT_EQ(p.TitreSaisie(), "Saisie Séparateur");
  EXPECT_TRUE(p.AjouterObjet(std::string("total ttc")));
  EXPECT_EQ(Roxa(), (std::vector<std::string>{"SEPFACT|TOTALTTC", "TTC|TOTALTTC"}));
  EXPECT_EQ(p.TableROXA().RecordCount(), 1);

  // A keyword longer than the column keeps its first 50 characters, so typed again it already exists.
  Dialogue->Messages.clear();
  EXPECT_TRUE(p.AjouterObjet(std::string(60, 'a')));
  EXPECT_FALSE(p.AjouterObjet(std::string(55, 'a')));
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Paramètre déjà existant !"});
  EXPECT_EQ(Roxa()[0], "SEPFACT|" + std::string(50, 'A'));
  EXPECT_EQ(p.TableROXA().State(), dsBrowse);
}

TEST_F(ParamZonesOCR, SuppressionGardeLeDernierMotCle) {
  Sql("INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES ('HT', 'TOTALHT')", "DB_C_COMPTA");
  Sql("INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES ('HT', 'MONTANTHT')", "DB_C_COMPTA");
  Sql("INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES ('TVA', 'TVA')", "DB_C_COMPTA");
  TParamZonesOCR p;
  // An empty kind: nothing, not even a message.
  p.ChargerListe(0);
  EXPECT_FALSE(p.SupprimerObjet());
  EXPECT_TRUE(Dialogue->Messages.empty());

  p.ChargerListe(1);
  ASSERT_EQ(p.TableROXA().RecordCount(), 2);
  const std::string premier = p.TableROXA().FieldByName("RO_VALEUR").AsString();
  Dialogue->Reponse = mrNo;
  EXPECT_FALSE(p.SupprimerObjet());
  Dialogue->Reponse = mrYes;
  EXPECT_TRUE(p.SupprimerObjet());
  EXPECT_EQ(Dialogue->Messages[0], "Voulez-vous vraiment supprimer le mot clé \"" + premier + "\" ?");
  // The kind's last keyword stays, with the kind of the other tab untouched.
  EXPECT_FALSE(p.SupprimerObjet());
  EXPECT_EQ(Dialogue->Messages.back(), "Vous devez conservez au moins un paramétrage dans chaque catégorie !");
  EXPECT_EQ(Roxa().size(), 2u);
  EXPECT_EQ(Roxa()[1], "TVA|TVA");
}

TEST_F(ParamZonesOCR, FermetureSansClientQuib) {
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'N';
  TParamZonesOCR p;
  p.ChargerListe(2);
  ASSERT_TRUE(p.AjouterObjet(std::string("tva")));
  p.Fermer();
  EXPECT_TRUE(Dialogue->Messages.empty());
  EXPECT_EQ(Roxa(), std::vector<std::string>{"TVA|TVA"});
  EXPECT_TRUE(p.TableROXA().Filtered());
}

}  // namespace
}  // namespace kel
