// The figures of the loan schedule print, without its report: for every loan of a range of numbers that has
// schedule rows, its lines grouped by exercise (or calendar year) with each group's and the loan's totals, the
// amounts in the print's currency (rates never converted). A total's "Reste Dû" is the remaining due after its
// last line, never a sum.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

struct TLigneEditionTableau {
  int32_t Numero = 0;
  TDateTime Date = 0;
  Currency Echeance, Interets, Assurance, Commission, Capital, Autre, ResteDu;
  double TxInt = 0, TxAssur = 0, TxCom = 0;
};

struct TTotalEditionTableau {
  Currency Echeance, Interets, Assurance, Commission, Capital, Autre, ResteDu;
  void Ajouter(const TLigneEditionTableau& Ligne);
};

struct TGroupeEditionTableau {
  // "Total ex. N", "Total ex. N+1", "Total ex. N-1" ("Total ex. N-99" outside every exercise) or "Total année
  // 2024"; empty for a year before 1900, whose footer is not printed.
  std::string Libelle;
  std::vector<TLigneEditionTableau> Lignes;
  TTotalEditionTableau Total;
};

struct TEmpruntEditionTableau {
  std::string Numero, Objet, Compte, Preteur;
  char Monnaie = 'E';
  std::vector<TGroupeEditionTableau> Groupes;
  TTotalEditionTableau Total;
};

// The caption of a subtotal by exercise.
std::string LibelleTotalMillesime(int32_t Millesime);

// The lowest and highest loan numbers of the dossier (empty without loan).
void BornesEmprunts(std::string& Debut, std::string& Fin);

std::vector<TEmpruntEditionTableau> LireEditionTableauEmprunt(const std::string& Debut, const std::string& Fin,
                                                              char Monnaie, TSousTotal SousTotal);

}  // namespace kel
