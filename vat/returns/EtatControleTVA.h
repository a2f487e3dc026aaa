// The VAT control statement of a newly generated return: for each chapter (operations, deductible VAT), each box
// and each account, the book lines the generation classified into the box (TMP_DETAIL_GEN_TVA), their total, what
// the earlier returns of the exercise declared for the box (each month rounded to whole euros; a CA3 return of
// the former box codes counted under today's code) and what remains to declare. The first line of an account on
// or after the first month of the declared period splits it into its balance before and after (none on an annual
// return). The statement's lines are given in order, for the print and for the spreadsheet file, which goes to
// the desktop through the prints' CSV collector. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneControleTVA {
  enum TGenre : uint8_t { Chapitre, Rubrique, Compte, Detail };
  TGenre Genre = Detail;
  // Chapitre: its title; Rubrique: the box label; Compte: code and label; Detail: journal, date, piece, label.
  std::string Texte, Libelle, Journal, Piece;
  TDateTime Date = 0;
  // Rubrique: total, declared, remaining (R = whole total - declared); Compte: its total; Detail: the amount.
  Currency Total, Declare, Reste, Montant;
  // Detail: the first line of the account in the declared period carries the balances before and after.
  bool Coupure = false;
  Currency SoldeAvant, SoldeApres;
  // The generation detail's row (from 1) the line comes from.
  int Rang = 0;
};

class TEtatControleTVA {
public:
  TEtatControleTVA(int32_t Mois, int32_t Annee, bool Detail);

  // "MM/YYYY".
  const std::string& MoisAnnee() const { return FMoisAnnee; }
  // The lines of the statement; none when the generation detail is empty.
  const std::vector<TLigneControleTVA>& Lignes() const { return FLignes; }
  // The number of rows of the generation detail the statement reads.
  int NombreRangs() const { return FNombreRangs; }
  // The spreadsheet file on the desktop, "<dossier folder> Edition de l'état de contrôle de TVA.csv", rewritten;
  // false when it could not be written (the user was told). Avancer, when given, gets the number of detail rows
  // written so far after each row.
  bool ExporterCSV(const std::function<void(int)>& Avancer = nullptr) const;

  // The sum of the amounts (chapter "C") or VAT of a box's lines, of one account when given, before or from
  // the first day of (Annee, Mois) when a month is given.
  static Currency TotalDetail(const std::string& Boite, const std::string& Chapitre, int32_t Sens = 0, int32_t Mois = 0,
                              int32_t Annee = 0, const std::string& CompteEdition = std::string());
  // What the earlier returns of the exercise declared for the boxes of the list (base or VAT).
  Currency SommeDeclaree(const std::string& Boites, bool HT) const;

private:
  void ChargerDeclarationsExercice();
  void Construire();

  int32_t FMois, FAnnee;
  bool FDetail;
  std::string FMoisAnnee;
  TDateTime FDebutExercice = 0;
  // (year, month, box) -> base, VAT of the earlier returns.
  std::map<std::tuple<int32_t, int32_t, std::string>, std::pair<Currency, Currency>> FDeclare;
  std::vector<TLigneControleTVA> FLignes;
  int FNombreRangs = 0;
};

}  // namespace kel
