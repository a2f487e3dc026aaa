// The commands of the simple entry on the current model (TModeleSaisieSimple::ModeleEnCours): start a purchase or
// sales entry or a bank/cash slip, fill, change and remove their lines keeping HT and VAT consistent, load a
// stored slip, validate. After each change the view is told through one of two handlers (a command and the line
// concerned); it updates its display from these notifications only. No storage of its own. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "entries/windows/EcritureSimple.h"
#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

enum TCommandeEcritureAchatVente {
  ceAVAjoutLigne, ceAVEcrAjoutee, ceAVAjoutCompteRef, ceAVModifCompte, ceAVModifCodeTVA, ceAVModifMontantHT,
  ceAVModifMontantTVA, ceAVSuppressionLigne, ceAVAnnulation, ceAVValidEnCours, ceAVValidation
};
enum TCommandeEcritureTresorerie {
  ceTresoAjoutLigne, ceTresoModif, ceTresoSuppressionLigne, ceTresoAnnulation, ceTresoRafraichissement,
  ceTresoValidEnCours, ceTresoValidation
};

using TSurActionEcritureAchatVente = std::function<void(TCommandeEcritureAchatVente, TLigneEcritureAchatVente*)>;
using TSurActionEcritureTresorerie = std::function<void(TCommandeEcritureTresorerie, TLigneEcritureTresorerie*)>;

class TControleurSaisieSimple {
public:
  TSurActionEcritureAchatVente ActionEcritureAchatVente;
  TSurActionEcritureTresorerie ActionEcritureTresorerie;

  bool DefinirJournalEnCours(const std::string& CodeJournal);
  void AnnulerSaisie();
  // Result: the model's error text, empty on success (the purchase/sales entry is then released).
  void ValiderEcriture(std::string& Result);

  // ---- Purchase and sales ---------------------------------------------------------------------------------
  // The third party typed by label or code; an unknown one is created from the typed name ("Impossible de
  // créer le compte "%s" !" when it cannot be). Dates checked first.
  void InitialiserEcritureAchatVente(TDateTime DateEcr, TDateTime DateEch, const std::string& CodePce,
                                     const std::string& LibCompteTiers, const std::string& LibelleEcr, bool EstFact,
                                     TSurActionEcritureAchatVente ActionEcriture);
  TLigneEcritureAchatVente* AjouterLigneAV();
  // The lines step opens: one empty line when there are lines; else the third party's mask, else its last entry
  // on this journal, else a line on its reference account.
  void ChargerEcritureAV();
  // One line per row (cpt_code, tva_code, debit, credit, montant_tva); a row whose account or VAT code is refused
  // costs its line only. True when the entry has lines afterwards.
  bool AjouterEcritureAV(std::unique_ptr<TMemTable> Requete);
  bool AjouterCompteRef();
  void SupprimerLigneAV(int32_t IdxLigne);
  void DefinirCptCode(int32_t IdxLigne, const std::string& CptCode);
  void DefinirCodeTVA(int32_t IdxLigne, const std::string& CodeTVA);
  void DefinirMontantHT(int32_t IdxLigne, Currency MontantHT);
  void DefinirMontantTVA(int32_t IdxLigne, Currency MontantTVA);
  void ValiderLigne(const std::string& CptLib, const std::string& TVACode);

  // ---- Bank and cash ----------------------------------------------------------------------------------------
  void InitialiserEcritureTresorerie(const std::string& CodeJournal, TDateTime DateEcr,
                                     TSurActionEcritureTresorerie ActionEcriture);
  void ChargerBordereauTreso(int32_t EcrCode);
  // Adds (LeCode unknown, -1) or changes a line and stores the slip at once; nothing on a locked slip.
  void ModifierLigneTresorerie(int32_t LeCode, int32_t Jour, const std::string& Piece, const std::string& CptLib,
                               Currency Montant);
  void SupprimerLigneTreso(int32_t LeCode);
  int32_t PlusGrandJourBordereauTreso() const;

private:
  void NotifierAV(TCommandeEcritureAchatVente Commande, TLigneEcritureAchatVente* Ligne);
  void NotifierTreso(TCommandeEcritureTresorerie Commande, TLigneEcritureTresorerie* Ligne);
  void DefinirCptCodeLigne(TLigneEcritureAchatVente* Ligne, const std::string& CptCode);
  void DefinirCodeTVALigne(TLigneEcritureAchatVente* Ligne, const std::string& CodeTVA);
  void DefinirMontantHTLigne(TLigneEcritureAchatVente* Ligne, Currency Montant);
  void DefinirMontantTVALigne(TLigneEcritureAchatVente* Ligne, Currency Montant);
  void RecalculerMontantTVA(TLigneEcritureAchatVente* Ligne, Currency HT, Currency Taux);
  void RecalculerMontantHT(TLigneEcritureAchatVente* Ligne, Currency TVA, Currency Taux);
};

}  // namespace kel
