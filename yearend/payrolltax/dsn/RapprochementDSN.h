// The DSN / accounts reconciliation ("Rapprochement DSN / COMPTABILITE") without windows: for the open dossier,
// the gross salaries of a calendar year rebuilt from the salary accounts of the books (the balance of the
// exercise, plus the remuneration booked before its start, minus the remuneration booked after the calendar
// year) against the total declared in the DSN typed by the user, the gap and its justification lines, and the
// declared total handed to the tax forms as extra-accounting values. It books no entry.
//
// Tables of DB_D_REVISION: RAP_DADS (one row: "Total DSN", beginning amount, linked document), RAP_DADS_PARAM
// (the salary-account roots, one per line, the dossier's value over the firm's; payroll paid one month in
// arrears), RAP_DADS_FIN_EXERCICE (the lines booked after the calendar year) and RAP_DADS_JUSTIF.
//
// A statement restricted to the roots keeps the accounts whose code begins with one of them; empty lines of the
// setting are no root; with no root at all every account is kept, by the sums and by the extraction alike. The
// roots and every typed text reach the database as bound values. Main thread, dossier open; database errors
// pass on as the data layer raises them.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The assistant's code in CONTROLE_ORI_GEN (coRapprochementDADS).
inline constexpr int32_t CodeORIRapprochementDSN = 33;
inline constexpr const char* MessageAucunExtraComptableDSN = "Il n'y a pas d'extra-comptable à générer !";

// The five dates of the reconciliation, with the exercise they come from.
struct TPeriodesDSN {
  TDateTime Debut = 0, Fin = 0;        // the exercise
  TDateTime DatePerDeb = 0, DatePerFin = 0;    // booked before the exercise start
  TDateTime DatePerDeb1 = 0, DatePerFin1 = 0;  // booked after the calendar year
  TDateTime DateMilFin = 0;                    // last day of the calendar year reconciled
  // The exercise does not start on the calendar year's first day.
  bool PartieDebut() const { return Debut != DatePerDeb; }
  // The exercise goes beyond the calendar year.
  bool PartieFin() const { return DatePerFin1 != DateMilFin; }
};
// The calendar year of the exercise's start (December to November when the payroll is paid in arrears); an
// exercise shorter than 12 months that ends before the calendar year has no end part.
TPeriodesDSN CalculerPeriodesDSN(TDateTime Debut, TDateTime Fin, bool Decalage);

// The roots of a setting text: trimmed, one per line, each trimmed, empty lines left out.
std::vector<std::string> RacinesDSN(const std::string& Texte);

// RDADSP_COMPTE of RAP_DADS_PARAM, the firm's when the dossier has none; written back as the dossier's value
// (emptied when it equals the firm's).
std::string LireRacinesComptesDSN();
void EcrireRacinesComptesDSN(const std::string& Texte);
// RDADSP_DECALAGE of the dossier (false without row); written into its row, made when missing.
bool LireDecalagePaieDSN();
void EcrireDecalagePaieDSN(bool Decalage);

struct TCompteDSN {
  std::string Compte, Libelle;
  Currency Solde;
};
struct TLigneFinExerciceDSN {
  std::string Compte;
  TDateTime Date = 0;
  std::string Libelle;
  Currency Montant;
};
struct TLigneJustifDSN {
  std::string Libelle;
  Currency Montant;
};

class TRapprochementDSN {
public:
  // CalculerPeriodes from the dossier's exercise and settings; RAP_DADS's row is made when missing ("1", no
  // document).
  TRapprochementDSN();

  // The five dates from the exercise and the arrears setting (read again).
  void CalculerPeriodes();
  const TPeriodesDSN& Periodes() const { return FPeriodes; }
  // The full refresh: periods, the beginning amount (computed and stored only when the beginning part exists
  // and the stored one is 0), the balance total, the gaps.
  void ActualiserRapprochement();
  // The derived amounts from the stored ones.
  void CalculerEcarts();

  // The accounts on the roots whose balance of the exercise is not 0, by account code, and their total.
  std::vector<TCompteDSN> DetailTotExe() const;
  Currency TotalExe() const { return FTotalExe; }
  // Archived lines of the earlier exercise on the roots dated DatePerDeb .. DatePerFin: debit minus credit.
  Currency CalculerRemunerationDebut() const;
  // Sum of RAP_DADS_FIN_EXERCICE when the end part exists (extracted first when the table is empty), else 0.
  Currency TotalFinExe();
  // RAP_DADS_FIN_EXERCICE rebuilt from the lines of the exercise on the roots dated DatePerDeb1 .. DatePerFin1,
  // by account then date.
  void ExtraireEcriture();
  Currency TotalJustif() const;

  Currency RemunerationDebut() const { return FDebEx; }
  Currency TotalDSN() const { return FTotDads; }
  // Stored into RAP_DADS (rounded to the amount decimals), then the gaps.
  void EcrireRemunerationDebut(Currency Montant);
  void EcrireTotalDSN(Currency Montant);

  Currency RemunerationFin() const { return FFinExe; }
  Currency SoldeAnneeCivile() const { return FSoldeCivil; }
  Currency Ecart() const { return FEcart; }
  Currency Justification() const { return FJustif; }
  Currency EcartNonJustifie() const { return FEcartNonJustifie; }

  // The month key of the values: the revision month, 0 when it is the exercise end's month number.
  static int32_t MoisExtraComptable();
  // The gaps, then "Total DSN" as EC_V0 of "S0B" (and "S31TI1", "S65TJ1" unless the tax regime is "RN"),
  // rows made when missing; in automatic mode the assistant's CONTROLE_ORI_GEN rows of PeriodeN get the
  // connected collaborator and today.
  void EcrireExtraComptables(bool GenAuto, bool PeriodeN);

  // RAP_DADS's document link.
  int32_t DocumentLie() const;
  bool DocumentInclusDA() const;
  void EcrireDocument(int32_t DaaId, bool InclusDA);
  std::string Code() const { return FCode; }

private:
  void LireRapDads();
  void EcrireRapDads(const char* Colonne, Currency Montant);

  TPeriodesDSN FPeriodes;
  std::vector<std::string> FRacines;
  std::string FCode;
  Currency FTotalExe, FDebEx, FTotDads, FFinExe, FJustif, FSoldeCivil, FEcart, FEcartNonJustifie;
};

// One extra-accounting value: EC_V0 of (Code, Mois), the row made when missing.
void EcrireExtraComptableDSN(const std::string& Code, int32_t Mois, Currency Valeur);

// The stored lines, in their order; written back whole (one write block, each amount rounded), numbered from 1.
std::vector<TLigneFinExerciceDSN> LireFinExerciceDSN();
void EcrireFinExerciceDSN(const std::vector<TLigneFinExerciceDSN>& Lignes);
std::vector<TLigneJustifDSN> LireJustifDSN();
void EcrireJustifDSN(const std::vector<TLigneJustifDSN>& Lignes);

// A line of the end-of-exercise detail that cannot be posted: "Numéro de compte non renseigné !", "Date
// inférieure à la période !", "Date supérieure à la période !"; empty when it can.
std::string ControlerLigneFinExerciceDSN(const TLigneFinExerciceDSN& Ligne, TDateTime Debut, TDateTime Fin);

}  // namespace kel
