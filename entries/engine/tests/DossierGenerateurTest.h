// The dossier of the line-list cases (firm "1", dossier "D1", exercise 2024 in euros) with a small chart, the
// journals HA (purchases), VT (sales) and OD, due dates and analytic accounting turned on, and a direct
// generator whose error method records every refusal and keeps it (a refused N+1 question excepted).
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "data/U_KELTable.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/tests/DossierListesTest.h"
#include "foundation/KELTypes.h"
#include "foundation/log/EGestion.h"

namespace kel {

inline Currency Euros(double Montant) { return Currency::DepuisDouble(Montant); }

// Check results print as their number.
inline void PrintTo(TErreurEcriture Erreur, std::ostream* Flux) { *Flux << static_cast<int>(Erreur); }

class TDossierGenerateur : public TDossierListes {
protected:
  TDossierGenerateur() : TDossierGenerateur(false) {}
  // MagasinSQLite: the dossier's files opened by the SQLite engine (see TDossierOuvertTest).
  explicit TDossierGenerateur(bool MagasinSQLite) : TDossierListes(MagasinSQLite) {
    for (const auto& [code, lib, categ] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"607000", "Achats", "G"}, {"445660", "TVA déductible", "G"}, {"F001", "Fournisseur Un", "F"},
             {"C001", "Client Un", "C"}, {"706000", "Prestations", "G"}, {"512000", "Banque", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"%s\", "
                 "\"%s\", \"O\", FALSE)",
                 code, lib, categ));
    Journal("HA", 1);
    Journal("VT", 2);
    Journal("OD", 4);
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableJOURNAL()});
    TKELTable& parametre = *compta.TablePARAMETRE();
    parametre.Edit();
    parametre.FieldByName("PAR_ECH").SetAsString("O");
    parametre.FieldByName("PAR_NIV_ANA").SetAsInteger(1);
    parametre.FieldByName("PAR_ANA6").SetAsBoolean(true);
    parametre.Post();
  }

  std::unique_ptr<TGenererEcriture> Generateur() {
    auto g = std::make_unique<TGenererEcriture>();
    g->SetMethodeErreurEcriture([this](TErreurEcriture& e) {
      Refus.push_back(e);
      if (e == eeSupN) e = eeOk;
    });
    return g;
  }

  static TErreurEcriture Ligne(IGenererEcriture& G, uint8_t Jour, const std::string& Compte, double Debit,
                               double Credit, const std::string& Piece = "P1") {
    return G._AjouterLigne(Jour, Piece, "", "Libellé", Euros(Debit), Euros(Credit), Compte, "", 1.0, 0, 'R',
                           Currency(), "", "", "", false, Currency(), "", "");
  }

  // A purchase of 100 + 20 VAT against supplier F001 in the month, stored and validated; its code.
  int32_t Achat(TGenererEcriture& G, int32_t Annee, uint8_t Mois, uint8_t Jour, const std::string& Piece = "P1") {
    EXPECT_EQ(G.InitEcriture(Annee, Mois, 'E', "HA", false, "ACH", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    EXPECT_EQ(Ligne(G, Jour, "607000", 100, 0, Piece), eeOk);
    EXPECT_EQ(Ligne(G, Jour, "445660", 20, 0, Piece), eeOk);
    EXPECT_EQ(Ligne(G, Jour, "F001", 0, 120, Piece), eeOk);
    EXPECT_EQ(G.Valider(false), eeOk);
    return G.GetEcriture().ECR_CODE;
  }

  // Debit minus credit of the account in the balance, for N or N+1.
  static Currency Solde(const std::string& Compte, bool Np1 = false) {
    const std::string suffixe = Np1 ? "_NP1" : "_N";
    return KELBdd::RecupererValeurChampCurr("DB_D_COMPTA", "BALANCE", "CPT_CODE", Compte, "BAL_DEB" + suffixe) -
           KELBdd::RecupererValeurChampCurr("DB_D_COMPTA", "BALANCE", "CPT_CODE", Compte, "BAL_CRE" + suffixe);
  }

  std::vector<TErreurEcriture> Refus;
};

}  // namespace kel
