// "Edition des sociétés membres" (TFormEditionSocMembres): the lists of the group's members (members and
// leaving members, of N and of N+1), A4 portrait: the parent's identity, then one block per member with its
// integration address and its principal establishment, the holding rates on the member lists; the empty
// locality and complement lines of an address closed up. Main thread.
#pragma once

#include <string>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

enum TEdSocMembre { tSorties, tNonSorties, tSortiesNp1, tNonSortiesNp1 };

// The lines of an address below its street: locality, complement, postcode with city, country, the empty
// locality and complement left out.
std::vector<std::string> LignesAdresseGroupe(const std::string& Hameau, const std::string& Cplt, const std::string& Postal,
                                             const std::string& Bureau, const std::string& Pays);

class TFormEditionSocMembres : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionSocMembres(QWidget* Parent = nullptr);
  ~TFormEditionSocMembres() override;

  // The members of the list of kind Type for parent SocMere (the entered and CVAE-only members as the window
  // shows them); EGestion "Société mère non trouvée !" when the parent's dossier is missing. False when the
  // list is empty.
  bool Charger(TEdSocMembre Type, const std::string& SocMere, bool SeuleCVAE);
  TEdSocMembre TypeEdSocMembre() const { return FType; }
  TQuickRep& Rapport() { return FRapport; }

  struct TMembreEdite {
    std::string RS, Siren, Nic, Statut, Voie, Hameau, Cplt, Postal, Bureau, Pays, VoieSiege, HameauSiege, CpltSiege, PostalSiege,
        BureauSiege, PaysSiege, TauxDirect, TauxIndirect;
  };

private:
  TEdSocMembre FType = tNonSorties;
  std::vector<TMembreEdite> FMembres;
  TMembreEdite FMere;
  std::string FSiretMere;
  int FLigne = -1;
  TQuickRep FRapport;
};

}  // namespace kel
