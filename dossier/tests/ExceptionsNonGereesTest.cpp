// The handler of unhandled exceptions: the stack line first, the database-opening message naming the
// dossier or the commons, and every other exception handed to the unexpected-error report.
#include <gtest/gtest.h>

#include "data/memtable/DataSetTypes.h"
#include "dossier/U_ExceptionsNonGerees.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_ErreurInattendue.h"

using namespace kel;

namespace {

class ExceptionsNonGerees : public TEspaceTest {
protected:
  ExceptionsNonGerees() { ActiverInterceptionExceptions(); }
  ~ExceptionsNonGerees() override {
    TCustomExceptionsNonGerees::DefinirInstance(nullptr);
    TErreurInattendue::DefinirContexte(nullptr);
    TErreurInattendue::DefinirAttachementGestionnaire(nullptr);
  }
};

TEST_F(ExceptionsNonGerees, OuvertureDeBaseNonReconnueEtAutresErreurs) {
  const std::string modele =
      "Une erreur est survenue lors de l'ouverture de la base de donnée %s. \r\nMerci de faire une analyse %s "
      "depuis l'onglet Outils > Utilitaires > Analyse.\r\nSi le problème persiste, veuillez contacter l'assistance.";
  struct Cas {
    std::shared_ptr<std::exception> E;
    std::string Message;
  };
  const Cas cas[] = {
      {std::make_shared<EDatabaseError>("Format de base D_COMPTA non reconnu"), Format(modele.c_str(), "du dossier", "du dossier")},
      {std::make_shared<EDatabaseError>("Format de base C_COMMUN non reconnu"), Format(modele.c_str(), "des communs", "des communs")},
      // "non reconnu" is looked for with its letter case.
      {std::make_shared<EDatabaseError>("Format de base D_COMPTA NON RECONNU"), "Erreur d'application : \"Format de base D_COMPTA NON RECONNU\""},
      {std::make_shared<EDatabaseError>("Champ 'X' non trouvé"), "Erreur d'application : \"Champ 'X' non trouvé\""},
      {std::make_shared<std::runtime_error>("non reconnu"), "Erreur d'application : \"non reconnu\""},
      {std::make_shared<EGestion>("Refusé"), "Refusé"},
  };
  size_t lignesPile = 0;
  for (const Cas& c : cas) {
    Messages.clear();
    TCustomExceptionsNonGerees::Traiter(nullptr, *c.E);
    ASSERT_EQ(Messages.size(), 1u) << c.Message;
    EXPECT_EQ(Messages[0], c.Message);
    // The stack line is written before either branch, every time.
    EXPECT_EQ(Compter(Rapport(), "Pile d'appel : $BASE="), ++lignesPile) << c.Message;
    EXPECT_TRUE(InterceptionExceptionsActive());
  }
  // The handler stays the process's, attached again after its window.
  EXPECT_EQ(TCustomExceptionsNonGerees::GetInstance(), &TExceptionsNonGerees::GetInstance());
}

}  // namespace

namespace {

class PosteAccepte : public IPosteErreurInattendue {
public:
  TReponse Poster(const std::string&, const std::string&) override { return {200, ""}; }
};

// The report's firm and collaborator on an open dossier: the company name kept by the commons' firm "1", and
// in company access the web user's identifier instead of the collaborator's code.
class ExceptionsNonGereesDossier : public TDossierOuvertTest {
protected:
  ExceptionsNonGereesDossier() {
    ActiverInterceptionExceptions();
    TErreurInattendue::DefinirPoste(std::make_shared<PosteAccepte>());
  }
  ~ExceptionsNonGereesDossier() override {
    ParametrageCommun().AccesEntreprise = false;
    DataModuleBDDCommun().SetWebUserId(-1);
    TErreurInattendue::DefinirPoste(nullptr);
    TCustomExceptionsNonGerees::DefinirInstance(nullptr);
    TErreurInattendue::DefinirContexte(nullptr);
    TErreurInattendue::DefinirAttachementGestionnaire(nullptr);
  }
  static TInformationsErreurInattendue Envoye() {
    const std::runtime_error e("panne");
    TErreurInattendue r(e);
    r.Envoyer();  // the document is filled whatever the post gives
    return r.Document();
  }
};

TEST_F(ExceptionsNonGereesDossier, CabinetDuCommunEtCollaborateurWeb) {
  Sql("UPDATE CABINET SET CAB_RS = 'Cabinet renommé' WHERE CAB_CODE = '1'", "DB_C_COMMUN");
  TInformationsErreurInattendue d = Envoye();
  EXPECT_EQ(d.NomCabinet, "Cabinet renommé");
  EXPECT_EQ(d.CodeDossier, "D1");
  const std::string collaborateur = d.Collaborateur;

  ParametrageCommun().AccesEntreprise = true;
  DataModuleBDDCommun().SetWebUserId(4217);
  d = Envoye();
  EXPECT_EQ(d.Collaborateur, "4217");
  EXPECT_NE(collaborateur, "4217");
}

}  // namespace
