// The transfer journal without windows: the current exercise's entry lines whose account was changed after
// posting, selected by the account they came from. Each line prints as a balanced pair (its amounts reversed on
// the former account, then as they stand on the new one) and a separator, journal by journal (one per page) or
// all together by date, from the work table TMP_JNLTRF of the temporary database. Main thread; no Qt here.
#pragma once

#include <memory>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELQuery;
class TQuickRep;

struct TBornesJnlTrf {
  bool Cochee = true;
  std::string Deb, Fin;
};

class TEditionJnlTrf {
public:
  TEditionJnlTrf();
  ~TEditionJnlTrf();
  TEditionJnlTrf(const TEditionJnlTrf&) = delete;
  TEditionJnlTrf& operator=(const TEditionJnlTrf&) = delete;

  static constexpr const char* FctCode = "CREV";
  static constexpr const char* Separateur = "##LIGNE_JNL_TRF##";

  TBornesJnlTrf Clients, Fournisseurs, Generaux;  // by the former account
  std::string JnlDeb, JnlFin = "ZZZZ";
  std::string DateDeb, DateFin;  // short date format
  bool RuptureJournaux = true;

  // The defaults: the current exercise's start to the revision date, every journal, the default ranges.
  void InitialiserCriteres();
  // Rebuilds TMP_JNLTRF; false when the journals' order is wrong ("Le code journal début est supérieur au code
  // journal fin !") or when no line was found ("Aucun enregistrement pour ces critères !" when Message).
  bool LancerEdition(bool Message = true);
  TQuickRep& QuickRep();

private:
  struct TRapport;
  void RemplirTableTransferts();
  void AjouterTransferts(const std::string& Deb, const std::string& Fin);
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
