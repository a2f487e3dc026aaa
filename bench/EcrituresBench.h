// What the insert benchmarks share: the entry-line table (its structure file and dataset), the generated
// lines, and the write block that sends them through an engine as a table dataset does when it posts.
#pragma once

#include <chrono>
#include <string>

#include "bench/MesuresBench.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel::bench {

constexpr const char* Structure =
    "#STRUCTURE VERSION: 1\n"
    "ECRITURE;ECR_ID;AUTOINC;0;N;O;\n"
    "ECRITURE;JNL_CODE;VARCHAR;3;N;O;\n"
    "ECRITURE;ECR_DATE;DATE;0;N;O;\n"
    "ECRITURE;CPT_CODE;VARCHAR;13;N;O;\n"
    "ECRITURE;ECR_LIB;VARCHAR;40;O;N;\n"
    "ECRITURE;ECR_DEBIT;DOUBLE;0;O;N;\n"
    "ECRITURE;ECR_CREDIT;DOUBLE;0;O;N;\n"
    "ECRITURE;ECR_PIECE;VARCHAR;10;O;N;\n"
    "ECRITURE;ECR_LETTRE;VARCHAR;4;O;N;\n"
    "ECRITURE;ECR_POINTE;BOOLEAN;0;O;O;\n"
    "ECRITURE;ECR_ECHEANCE;DATE;0;O;N;\n"
    "#INDEX\n"
    "ECRITURE;PK_ECRITURE;P;ECR_ID;A\n"
    "#TABLES\n"
    "ECRITURE\n";

class TEcriture : public TKELDataSet {
public:
  TEcriture() { SetDatabaseName("BENCH"); }
  std::string NomTable(bool) override { return "ECRITURE"; }
};

struct TLigne {
  std::string Journal, Compte, Libelle, Piece;
  TDateTime Date, Echeance;
  double Debit, Credit;
  bool Pointe;
};

inline TLigne Ligne(int i) {
  const TDateTime date = EncodeDate(2024, 1, 1) + i % 365;
  return {i % 3 == 0 ? "ACH" : "VTE",
          Format("411%d", 100000 + i % 5000),
          Format("Facture client numero %d", i),
          Format("F%d", i),
          date,
          date + 30,
          i % 2 == 0 ? 125.5 + i % 1000 : 0,
          i % 2 == 0 ? 0 : 99.99 + i % 700,
          i % 2 == 0};
}

// Sends NbLignes lines through the base's engine inside one write block and returns the seconds taken. Each
// row is sent while the dataset inserts it, as a table dataset does when it posts; the memory copy is then
// dropped so that only the engine's work is measured.
inline double EcrireParBloc(TKELDataBase& base, int NbLignes) {
  TEcriture e;
  base.CreerChampsPersistantsTable(e);
  e.Open();
  TField& journal = e.FieldByName("JNL_CODE");
  TField& date = e.FieldByName("ECR_DATE");
  TField& compte = e.FieldByName("CPT_CODE");
  TField& libelle = e.FieldByName("ECR_LIB");
  TField& debit = e.FieldByName("ECR_DEBIT");
  TField& credit = e.FieldByName("ECR_CREDIT");
  TField& piece = e.FieldByName("ECR_PIECE");
  TField& lettre = e.FieldByName("ECR_LETTRE");
  TField& pointe = e.FieldByName("ECR_POINTE");
  TField& echeance = e.FieldByName("ECR_ECHEANCE");
  const auto debut = std::chrono::steady_clock::now();
  base.DebutBlocTransactionnel(true);
  for (int i = 0; i < NbLignes; ++i) {
    const TLigne l = Ligne(i);
    e.Append();
    journal.SetAsString(l.Journal);
    date.SetAsDateTime(l.Date);
    compte.SetAsString(l.Compte);
    libelle.SetAsString(l.Libelle);
    debit.SetAsFloat(l.Debit);
    credit.SetAsFloat(l.Credit);
    piece.SetAsString(l.Piece);
    lettre.SetAsString("");
    pointe.SetAsBoolean(l.Pointe);
    echeance.SetAsDateTime(l.Echeance);
    base.Moteur()->Ajouter(e, nullptr);
    e.Cancel();
  }
  base.FinBlocTransactionnel();
  return Secondes(debut);
}

}  // namespace kel::bench
