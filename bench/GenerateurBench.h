// What the generator benchmarks share: the dossier of a fresh firm installation with the accounts and the journal
// of the supplier invoices, the processor time of the process, and the posting of the generated invoices through
// any entry generator (optionally with a due date on the supplier line and an analytic split of the charge).
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/IGenererEcriture.h"
#include "foundation/Conversions.h"

namespace kel::bench {

// The accounts and the journal of the invoices in the open dossier, whatever its store; with Echeances the
// dossier keeps due dates.
inline void PreparerGenerateur(bool Echeances = false) {
  for (const char* sql : {"INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('607000', 'Achats', 'G', FALSE)",
                          "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('445660', 'TVA', 'G', FALSE)",
                          "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('F001', 'Fournisseur', 'F', FALSE)",
                          "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('HA', 'Achats', 1, 'A')"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", sql);
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableJOURNAL()});
  if (!Echeances) return;
  TKELTable& parametre = *compta.TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_ECH").SetAsString("O");
  parametre.Post();
}

// The firm installation on the SQLite engine, prepared as above.
inline void InstallerGenerateur(const fs::path& Racine, bool Echeances = false) {
  InstallerDossier(Racine);
  PreparerGenerateur(Echeances);
}

// Posts NbEcritures invoices through G; with Annexes the supplier line gets a due date and the charge line an
// analytic split (60 % and 40 % over two sections). ApresValidation runs after each validated entry (its rank
// from 1), Fin once after the last: both inside the timing. Returns the elapsed seconds.
inline double Generer(IGenererEcriture& G, int NbEcritures, bool Annexes,
                      const std::function<void(int)>& ApresValidation = {}, const std::function<void()>& Fin = {}) {
  int refusees = 0;
  const auto debut = std::chrono::steady_clock::now();
  for (int i = 0; i < NbEcritures; ++i) {
    const TEntree e = Entree(i);
    if (G.InitEcriture(2024, e.Mois, 'E', "HA", false, "", "", TStatutEcriture::tseSaisie, 0, 0) != eeOk) {
      ++refusees;
      continue;
    }
    G._AjouterLigne(e.Jour, e.Piece, "", e.Libelle, e.HT, Currency(), "607000", "", 1.0, 0, '\0', Currency(), "",
                    "", "", false, Currency(), "", "");
    G._AjouterLigne(e.Jour, e.Piece, "", e.Libelle, e.TVA, Currency(), "445660", "", 1.0, 0, '\0', Currency(), "",
                    "", "", false, Currency(), "", "");
    G._AjouterLigne(e.Jour, e.Piece, "", e.Libelle, Currency(), e.TTC, "F001", "", 1.0, 0, '\0', Currency(), "",
                    "", "", false, Currency(), "", "");
    if (Annexes) {
      G.AjouterEcheance(2, EncodeDate(2024, e.Mois, e.Jour) + 30, e.TTC, 0, 0, 0, '\0', false);
      const Currency cinquieme = e.HT.DiviserArrondi(5);
      const Currency part = e.HT - cinquieme - cinquieme;  // 60 %
      G.AjouterAnalytique(0, "ACHATS", "", "", "", part, Currency(), false, Currency(), Currency());
      G.AjouterAnalytique(0, "FRAIS", "", "", "", e.HT - part, Currency(), false, Currency(), Currency());
    }
    if (G.Valider(false) != eeOk) ++refusees;
    else if (ApresValidation) ApresValidation(i + 1);
  }
  if (Fin) Fin();
  const double duree = Secondes(debut);
  if (refusees > 0) std::fprintf(stderr, "%d écriture(s) refusée(s) !\n", refusees);
  return duree;
}

}  // namespace kel::bench
