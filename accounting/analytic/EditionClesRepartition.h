// The prints of the distribution keys within a range of key codes: key by key with their lines ("Edition des
// clés de répartition", the accounts linked to each key under it when asked) or account by account with the
// key each uses ("Edition des clés de répartition classées par compte"); automatic keys alone when asked. A
// key without lines is absent from the first, a key no account uses from the second. Band reports over the
// rows read when asked; no window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/BandesAnalytiques.h"

namespace kel {

class TQuickRep;

struct TLigneCleEditee {
  std::string CrCode, CrLib;
  bool Auto = false;
  std::string N1, N2, N3;
  double Repartition = 0;
  std::string CptCode, CptLib;  // the by-account print's account
};

// Key by key (by key, then line order) or by account (by account code), the key codes within the bounds.
std::vector<TLigneCleEditee> LignesClesEditees(bool ParCompte, const std::string& CRDeb, const std::string& CRFin,
                                               bool Auto);
// The codes of the accounts using a key, by code.
std::vector<std::string> ComptesLiesCle(const std::string& Cle);
// A key line's percentage as printed: "50,00 %", nothing for 0.
std::string PourcentageCleEdite(double Valeur);

class TRapportClesRepartition : public TRapportLignesAna {
public:
  explicit TRapportClesRepartition(bool ParCompte);
  ~TRapportClesRepartition();

  // The rows read again: whether there is any.
  bool TableNonVide(const std::string& CRDeb, const std::string& CRFin, bool Auto);
  // Key by key: each key's linked accounts printed under it.
  bool ComptesLies = false;

private:
  struct TEtat;
  std::unique_ptr<TEtat> FEtat;
};

}  // namespace kel
