// The balance control on the open dossier and its web copy: the statements read both sides, an account found
// only on the web fails, and mode 3 compares validated entries only.
#include <gtest/gtest.h>

#include "dossier/ReglagesDossier.h"
#include "dossier/web/ControleRecupWeb.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

class ControleWeb : public TCopieWebOuverteTest {
protected:
  ~ControleWeb() override { DefinirFenetreControleRecupWeb(nullptr); }
  // One entry of two lines on either side (Web: with its link to a local entry).
  void Ecriture(bool Web, int Code, int Mois, const std::string& DateVal, const std::string& Compte, double Montant) {
    const std::string val = DateVal.empty() ? "NULL" : (Web ? "'" + DateVal + "'" : "DATESERIAL(" + DateVal + ")");
    const std::string ecriture =
        Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_DATE_VAL%s) VALUES (%d, 2024, %d, %s%s)",
               Web ? ", ECR_CODE_MDB" : "", Code, Mois, val, Web ? ", " + std::to_string(Code) : "");
    const std::string l1 = Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) "
                                  "VALUES (%d, '%s', 10, %s, 0)", Code, Compte, FloatToStrPoint(Montant));
    const std::string l2 = Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) "
                                  "VALUES (%d, '70600000', 10, 0, %s)", Code, FloatToStrPoint(Montant));
    for (const std::string& q : {ecriture, l1, l2}) {
      if (Web)
        ConnexionBrute("d_d1")->Executer(q);
      else
        Sql(q);
    }
  }
  static std::string FloatToStrPoint(double Valeur) {
    std::string t = Format("%.2f", Valeur);
    for (char& c : t)
      if (c == ',') c = '.';
    return t;
  }
  void Comptes(bool Web, const std::vector<std::string>& Codes) {
    for (const std::string& c : Codes) {
      const std::string q = "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('" + c + "', 'Compte " + c + "')";
      if (Web)
        ConnexionBrute("d_d1")->Executer(q);
      else
        Sql(q);
    }
  }
};

TEST_F(ControleWeb, CompteSeulementSurLeWebEtEcrituresValidees) {
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  Comptes(false, {"41100000", "70600000"});
  Comptes(true, {"41100000", "70600000", "46700000"});
  Ecriture(false, 1, 3, "2024, 4, 1", "41100000", 100);
  Ecriture(true, 1, 3, "2024-04-01", "41100000", 100);
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", 0);

  TControleRecupWeb controle;
  int appels = 0, maximum = -1;
  controle.LancerControle(0, [&](int, int m) { ++appels, maximum = m; });
  EXPECT_TRUE(controle.ControlOK()) << controle.Lignes().size();
  EXPECT_EQ(maximum, 4);
  EXPECT_EQ(appels, 5);
  EXPECT_EQ(TControleRecupWeb::ObtenirDerniereEcritureWeb(), 1);

  // A web entry on an account the dossier does not hold.
  Ecriture(true, 2, 3, "", "46700000", 30);
  controle.LancerControle(0);
  EXPECT_FALSE(controle.ControlOK());
  // Its two accounts differ; the one the dossier lacks is listed with the web label.
  ASSERT_EQ(controle.LignesAvecEcart().size(), 2u);
  EXPECT_EQ(controle.LignesAvecEcart()[0].CPT_CODE, "46700000");
  EXPECT_EQ(controle.LignesAvecEcart()[0].CPT_LIB, "Compte 46700000");
  // Up to the last linked web entry only: the new one is left out.
  controle.LancerControle(1);
  EXPECT_TRUE(controle.ControlOK());

  // Mode 3: validated entries up to the value date on the local side.
  Ecriture(false, 3, 5, "", "41100000", 50);
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", 3);
  Parametre("PAR_DATE_VALEUR_IVOLTE", EncodeDate(2024, 6, 30));
  controle.LancerControle(1);
  EXPECT_TRUE(controle.ControlOK());
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", 0);
  controle.LancerControle(1);
  EXPECT_FALSE(controle.ControlOK());
}

// The wait window the control runs in: what it showed, its bar, and how often it ran.
struct TAttenteControleNotee : IFormAttente {
  TAttenteControleNotee(TAttente& A, std::vector<std::string>& Notes, int& Maximum, int& Position)
      : FAttente(A), FNotes(Notes), FMaximum(Maximum), FPosition(Position) {}
  void AppliquerTitre(const std::string& Titre) override { FTitre = Titre; }
  void AppliquerTexte(const std::string& Texte) override { FTexte = Texte; }
  void AppliquerPosition(int Position) override { FPosition = Position; }
  void AppliquerValeurMax(int Maximum) override { FMaximum = Maximum; }
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    FNotes.push_back(FAttente.Titre() + " / " + FAttente.Texte());
    FErreur = FAttente.LancerTraitement(&FAttente);
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }
  TAttente& FAttente;
  std::vector<std::string>& FNotes;
  int& FMaximum;
  int& FPosition;
  std::string FTitre, FTexte;
  bool FErreur = false;
};

TEST_F(ControleWeb, ControleDansLaFenetreDAttente) {
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  Comptes(false, {"41100000", "70600000"});
  Comptes(true, {"41100000", "70600000"});
  Ecriture(false, 1, 3, "", "41100000", 100);
  Ecriture(true, 1, 3, "", "41100000", 100);
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", 0);
  Compta().SetParIVolta(true);
  std::vector<std::string> attentes;
  int maximum = -1, position = -1;
  TAttente::DefinirFabrique([&](TAttente& A) {
    return std::make_unique<TAttenteControleNotee>(A, attentes, maximum, position);
  });
  struct TFin {
    ~TFin() { TAttente::DefinirFabrique(nullptr); }
  } fin;
  int fenetres = 0;
  DefinirFenetreControleRecupWeb([&](TControleRecupWeb&) { ++fenetres; });
  EXPECT_TRUE(ControlerIntegrationWeb(0, false));
  EXPECT_EQ(fenetres, 0);
  // One wait, over the two accounts of either side.
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Traitement en cours..."}));
  EXPECT_EQ(maximum, 4);
  EXPECT_EQ(position, 4);
}

TEST_F(ControleWeb, SansComptabiliteWebLeControlePasse) {
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", 0);
  Compta().SetParIVolta(false);
  int fenetres = 0;
  DefinirFenetreControleRecupWeb([&](TControleRecupWeb&) { ++fenetres; });
  EXPECT_TRUE(ControlerIntegrationWeb(0, true));
  EXPECT_EQ(fenetres, 0);
  Compta().SetParIVolta(true);
  // The web copy holds nothing: a difference, and the window shown.
  EXPECT_FALSE(ControlerIntegrationWeb(0, false));
  EXPECT_EQ(fenetres, 1);
}

}  // namespace
}  // namespace kel
