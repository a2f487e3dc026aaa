// The banks of the dossiers a dossier window visits (the list of its page "Banque"): each dossier's banks
// read from the commons' BANQUE once per showing and kept in step with what the window does: the default
// bank chosen or removed, a bank added (the first of a dossier without default becomes it) or modified, and
// a bank deleted with the bank statements of the firm-wide store that belong to it. The dossier row is the
// window's table over DOSSIER, positioned on the dossier; it is only put in edit, the window stores it with
// the record. Codes reach SQL as quoted literals only. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace kel {

class TMemTable;

// A bank as the bank window gives it back.
struct TBanqueListe {
  int32_t Code = 0;
  std::string Libelle, Etab, Guichet, Compte;
};

class TListeBanquesDossier {
public:
  TListeBanquesDossier();
  ~TListeBanquesDossier();

  // BQE_CODE (unique key), BQE_LIB, BQE_DEF, BQE_CAB_CODE, BQE_DOS_CODE, BQE_ETAB, BQE_GUICHET, BQE_CPT.
  TMemTable& Table() const { return *FTable; }

  // The dossier's banks read once (BQE_DEF for the row's BQE_CODE), then the list filtered on it.
  void Remplir(const TMemTable& Dossier);
  // Forgets the dossiers read (a new showing of the window reads them again).
  void Vider();

  // "&Bqe défaut" on the current bank of the list: removes the default when it is the default, else makes
  // it the default.
  void BasculerDefaut(TMemTable& Dossier);
  // After the bank window added a bank to the row's dossier.
  void Ajoutee(TMemTable& Dossier, const TBanqueListe& Banque);
  // After the bank window modified one.
  void Modifiee(const TBanqueListe& Banque);

  // The bank statements of KEL_BANQUE (accounting commons) of the dossier and the bank's RIB.
  static int32_t NombreReleves(const std::string& CodeCab, const std::string& CodeDos, const std::string& Etab,
                               const std::string& Guichet, const std::string& Compte);
  // The question asked before the current bank of the list is deleted: "Êtes-vous sûr ?", or the statements'
  // question when statements belong to it; answered Yes, the default is
  // removed from the row when it was this bank, the statements and the bank are deleted (both or neither),
  // and the list row goes. False when the question was declined; the accounting commons opened for it are
  // closed again.
  bool Supprimer(TMemTable& Dossier, const std::function<bool(const std::string& Question)>& Confirmer);

  static inline constexpr const char* QuestionReleves =
      "Plusieurs relevés bancaires rattachés à cette banque seront supprimés.\r\nÊtes-vous sûr ?";

private:
  std::unique_ptr<TMemTable> FTable;
  std::set<std::string> FDossiersLus;
};

}  // namespace kel
