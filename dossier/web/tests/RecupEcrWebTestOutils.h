// What the tests of the web work recovery (its logic and its window) start from: the open dossier and its web
// copy with 8-digit accounts and the journals "WA" (purchases) and "WP" (documents) on both sides, every
// question answered by a dialog that records its messages, and the copy's entries and the dossier's web
// operations written straight into their tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

// Answers every question with Reponse and records every message.
using TDialogueRecupWeb = test::TDialogueReponses;

class TRecupEcrWebTest : public TCopieWebOuverteTest {
 protected:
  TRecupEcrWebTest() {
    if (!Brute) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    Parametre("PAR_LONG_CPT", 8);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('WA', 'Achats web', 1, 'A')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('WP', 'Pièces web', 1, 'P')");
    Web("INSERT INTO JOURNAL (JNL_CODE, JNL_TYPE) VALUES ('WA', 'A'), ('WP', 'P')");
  }
  ~TRecupEcrWebTest() override { KelMessageDlg::DefinirDialogue(nullptr); }

  void Web(const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); }
  struct TLigne {
    const char* Compte;
    double Debit, Credit;
  };
  // An entry of the copy, of 2024 in month Mois, its lines on day Jour (codes Code * 100 + their order);
  // Mdb: the dossier's code it was integrated under (0: not integrated).
  void Ecriture(int Code, const std::string& Jnl, int Mois, int Jour, const std::vector<TLigne>& Lignes, int Mdb = 0,
                const std::string& Ged = "") {
    Web(Format(
        "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_CODE_MDB, ECR_GED) VALUES (%d, '%s', "
        "2024, %d, %s, '%s')",
        Code, Jnl, Mois, Mdb ? std::to_string(Mdb) : std::string("NULL"), Ged));
    int ordre = 0;
    for (const TLigne& l : Lignes) {
      ++ordre;
      Web(
          Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) "
                 "VALUES (%d, %d, %d, '%s', %d, %s, %s)",
                 Code * 100 + ordre, Code, ordre, l.Compte, Jour, Point(l.Debit), Point(l.Credit)));
    }
  }
  static std::string Point(double Valeur) {
    std::string t = Format("%.2f", Valeur);
    for (char& c : t)
      if (c == ',') c = '.';
    return t;
  }
  // An operation of the web work in the dossier's SYNCHRO_ENREG.
  void Operation(const std::string& Fonction, const std::string& Requete, const std::string& Commentaire) {
    std::unique_ptr<TKELTable> table =
        KELBdd::CreerTable(Compta().MySQLDataBaseDB_D_COMPTA(), "SYNCHRO_ENREG", "PrimaryKey", true);
    table->Append();
    table->FieldByName("SE_FONC_CODE").SetAsString(Fonction);
    table->FieldByName("SE_REQUETE").SetAsString(Requete);
    table->FieldByName("SE_BASE").SetAsString("DB_D_COMPTA");
    table->FieldByName("SE_COMMENTAIRE").SetAsString(Commentaire);
    table->Post();
  }

  std::shared_ptr<TDialogueRecupWeb> Dialogue = std::make_shared<TDialogueRecupWeb>();
};

}  // namespace kel
