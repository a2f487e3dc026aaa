// The year-end assistants' offers on an entry just keyed: for the whole entry a Yes/No question per line that
// concerns an assistant (the account of the line in the question), for one line its values read (amounts in the
// dossier's currency where the item takes them so, the line date, the entry's document number), then the
// assistant's entry prefilled with them. A line index outside the entry does nothing.
//
// The entries prefilled are the program's windows: each Saisir... below opens the assistant by its code through
// the launcher until the program gives the item's window (the program's implementation derives from this one).
// Main thread; the questions go through the message box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

struct TLigneEcriture;

// What a fixed asset is prefilled with: the base and VAT of the entry (the VAT line's amount and code, none
// without VAT line), the first customer or supplier account's label.
struct TValeursImmobilisationORI {
  TDateTime Date = 0;
  Currency Base, MontantTVA;
  std::string Compte, Libelle, LibelleFournisseur, CodeTVA;
  int32_t DaaId = -1;
};

// An investment subsidy, a loan, a leasing or a financial lease: the line's account, label, date and amount.
struct TValeursLigneORI {
  std::string Compte, Libelle;
  TDateTime Date = 0;
  Currency Montant;
};

// An accrued bank charge: TypeAgio 0 for interest (661...), 1 for bank charges.
struct TValeursAgioORI {
  std::string Compte, Libelle;
  Currency Montant, TauxTVA;
  int32_t TypeAgio = 0;
};

// An invoice or credit note to receive or to issue: the line's account as the amount before tax, its VAT code
// and the rate of that code at the line date, the VAT at that rate.
struct TValeursNonParvORI {
  std::string Nature, Compte, Libelle, LibelleTiers, CodeTVA;
  int32_t EcrCode = 0;
  TDateTime Date = 0;
  Currency MontantHT, TauxTVA, MontantTVA, MontantTTC;
};

// A spreading: the 4886/4887 line, the entry's journal and the customer or supplier account chosen.
struct TValeursRepartitionORI {
  std::string Compte, Libelle, Journal, CompteTiers;
  TDateTime Date = 0;
  Currency Montant;
  int32_t DaaId = -1;
};

// A securities movement on one side, the other 0.
struct TValeursVMPORI {
  std::string Compte, Libelle, Piece;
  TDateTime Date = 0;
  Currency Debit, Credit;
  int32_t LeCode = 0;
};

class TAppelORIEcriture : public TAppelORI {
public:
  void Immobilisations(IGenererEcriture& Gen, int32_t Ligne) override;
  void ImmobilisationsCreees(IGenererEcriture& Gen, std::vector<std::string>& Crees) override;
  void Repartition(IGenererEcriture& Gen, int32_t Ligne, int32_t LigneTiers) override;
  void Subvention(IGenererEcriture& Gen, int32_t Ligne) override;
  void Emprunt(IGenererEcriture& Gen, int32_t Ligne) override;
  void CreditBail(IGenererEcriture& Gen, int32_t Ligne) override;
  void LocFin(IGenererEcriture& Gen, int32_t Ligne) override;
  void Agio(IGenererEcriture& Gen, int32_t Ligne) override;
  void ChMixte(IGenererEcriture& Gen, int32_t Ligne) override;
  void NonParv(const std::string& Nature, IGenererEcriture& Gen, int32_t Ligne) override;
  void VMP(IGenererEcriture& Gen, int32_t Ligne) override;
  // The periodic item's entry of a line (nothing for a line outside the entry); the synchronised generator then
  // keeps the line's code, to put the server's into the item.
  void Periodique(IGenererEcriture& Gen, int32_t Ligne, bool MontantNonModifiable) override;

  // The question's nature title: "Factures non parvenues", "Avoirs non parvenus", "Factures à établir", and
  // "Avoirs à établir" for any other nature.
  static std::string TitreNatureNonParv(const std::string& Nature);
  // The assistant of an invoice nature ("FAR", "AAR", "FAE", "AAE"); coFactureARecevoir for another.
  static TCodeORI CodeNatureNonParv(const std::string& Nature);

protected:
  // Whether a Yes can open something for the assistant: its entry window given by the program, or its opener
  // registered for the launcher (the default). No question is asked for an assistant that would open nothing.
  virtual bool OffreDisponible(TCodeORI Code) const { return OuvreurORIEnregistre(Code); }
  // The assistants' entries, prefilled. Crees: the numbers of the assets created to link to the entry's
  // document (null when the caller does not keep them).
  virtual void SaisirImmobilisation(const TValeursImmobilisationORI&, std::vector<std::string>* /*Crees*/) {
    LancerAssistant(coImmobilisation);
  }
  virtual void SaisirSubvention(const TValeursLigneORI&) { LancerAssistant(coSubventionEquipement); }
  virtual void SaisirEmprunt(const TValeursLigneORI&) { LancerAssistant(coEmprunt); }
  virtual void SaisirCreditBail(const TValeursLigneORI&, bool LocationFinanciere) {
    LancerAssistant(LocationFinanciere ? coLocationFinanciere : coCreditBail);
  }
  virtual void SaisirAgio(const TValeursAgioORI&) { LancerAssistant(coAgios); }
  virtual void SaisirNonParv(const TValeursNonParvORI& Valeurs) { LancerAssistant(CodeNatureNonParv(Valeurs.Nature)); }
  virtual void SaisirChargeMixte(const std::string& /*Compte*/) { LancerAssistant(coChargeMixte); }
  virtual void SaisirRepartition(const TValeursRepartitionORI&) { LancerAssistant(coAbonnementRepartition); }
  // A securities account without security yet: true once one was created on Compte.
  virtual bool CreerTitreVMP(const std::string& /*Compte*/) {
    LancerAssistant(coVMP);
    return false;
  }
  virtual void EnregistrerMouvementVMP(const TValeursVMPORI&) {}
  // The periodic item's entry, prefilled from the line of an entry of period Annee / Mois.
  virtual void SaisirPeriodique(int32_t /*Annee*/, int32_t /*Mois*/, const TLigneEcriture& /*Ligne*/,
                                bool /*MontantNonModifiable*/) {}

private:
  void ImmobilisationsLignes(IGenererEcriture& Gen, int32_t Ligne, std::vector<std::string>* Crees);
};

}  // namespace kel
