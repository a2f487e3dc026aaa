// The data side of the simple entry: four memory tables (journals, third party accounts, HT accounts, VAT
// codes) of the open dossier, the entry being keyed, the codes of the stored bank/cash entries of the month
// shown, and every rule of the simple entry that does not depend on storage (lookups, account creation from a
// typed name, VAT rules, amount signs, date checks, the years, months and days offered, pieces and due dates).
// What reads or writes the dossier is virtual, implemented on the dossier database by TModeleSaisieSimpleJET.
//
// One model at a time is current for the program (ModeleEnCours), made and freed by the simple-entry window;
// the controller and the view reach it there. Main thread only.
//
// Lookups that fail leave their table on the row it had before and raise the exception of their table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/windows/EcritureSimple.h"
#include "entries/windows/OutilsSaisieSimple.h"
#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

class TMemTable;

// "Compte non renseigné !" for a blank account text, else "Compte "%s" non trouvé !"; other messages given whole
// through the second form.
class ECompteInvalide : public Exception {
public:
  explicit ECompteInvalide(const std::string& Compte);
  struct TMessage {};
  ECompteInvalide(TMessage, std::string Message) : Exception(std::move(Message)) {}
  std::string ClassName() const override { return "ECompteInvalide"; }
};
KEL_CLASSE_EXCEPTION(ECompteInterditSaisie, Exception);
KEL_CLASSE_EXCEPTION(EDonneesEcritureSaisieSimpleInvalides, Exception);
// "Journal non renseigné !" for a blank code, else "Journal invalide !"; other messages through the second form.
class EJournalInvalide : public Exception {
public:
  explicit EJournalInvalide(const std::string& CodeJournal);
  struct TMessage {};
  EJournalInvalide(TMessage, std::string Message) : Exception(std::move(Message)) {}
  std::string ClassName() const override { return "EJournalInvalide"; }
};
class EJournalInterditSaisie : public EJournalInvalide {
public:
  explicit EJournalInterditSaisie(std::string Message) : EJournalInvalide(TMessage{}, std::move(Message)) {}
  std::string ClassName() const override { return "EJournalInterditSaisie"; }
};
KEL_CLASSE_EXCEPTION(EDateInvalide, Exception);
KEL_CLASSE_EXCEPTION(ETVAInvalide, Exception);
KEL_CLASSE_EXCEPTION(EMontantTresoInvalide, Exception);
KEL_CLASSE_EXCEPTION(EEcritureVerouillee, Exception);
KEL_CLASSE_EXCEPTION(EAjoutLigneTreso, Exception);

// Journal natures: 1 purchases, 2 sales, 3 treasury; RecupererJournaux also takes 51 (bank) and 53 (cash).
inline constexpr int32_t NatureJnlAchat = 1, NatureJnlVente = 2, NatureJnlBanque = 51, NatureJnlCaisse = 53;
// The filters of RecupererComptes.
enum TFiltreComptes : int32_t { fcClients = 0, fcFournisseurs = 1, fcTresorerie = 2 };

class TModeleSaisieSimple;
// What the window makes current: a maker of a model of the implementation chosen.
using TModeleSaisieSimpleClass = std::function<std::unique_ptr<TModeleSaisieSimple>()>;

class TModeleSaisieSimple {
public:
  // The tables are made by RecupererDonnees (DefinirModeleEnCours calls it, the virtual operations being in
  // place only once the object is built).
  TModeleSaisieSimple();
  virtual ~TModeleSaisieSimple();
  TModeleSaisieSimple(const TModeleSaisieSimple&) = delete;
  TModeleSaisieSimple& operator=(const TModeleSaisieSimple&) = delete;

  // Frees the current model; with a class, makes a model of it, loads its data and makes it current.
  static void DefinirModeleEnCours(const TModeleSaisieSimpleClass& Classe);
  // Exception "Modèle non renseigné" when none.
  static TModeleSaisieSimple& ModeleEnCours();
  static bool ModeleDefini();

  void RecupererDonnees();
  void LibererEcriture() { FEcriture.reset(); }
  TEcritureSimple* Ecriture() const { return FEcriture.get(); }
  TEcritureAchatVente* EcritureAV() const { return dynamic_cast<TEcritureAchatVente*>(FEcriture.get()); }
  TEcritureTresorerie* EcritureTreso() const { return dynamic_cast<TEcritureTresorerie*>(FEcriture.get()); }
  void DefinirEcriture(std::unique_ptr<TEcritureSimple> Ecriture) { FEcriture = std::move(Ecriture); }
  const std::vector<int32_t>& EcrituresTresoActives() const { return FEcrituresTresoActives; }

  TMemTable* TableJournal() const { return FTableJournal.get(); }
  TMemTable* TableComptesTiers() const { return FTableComptesTiers.get(); }
  TMemTable* TableComptesHT() const { return FTableComptesHT.get(); }
  TMemTable* TableTVA() const { return FTableTVA.get(); }

  // ---- Storage (virtual, in the order of the implementations) ----------------------------------------------
  // The four table creations build the indexes of their table when it exists.
  virtual void CreerTableJournal();
  virtual void CreerTableComptesTiers();
  virtual void CreerTableComptesHT();
  virtual void CreerTableTVA();
  virtual void AjouterCompte(const std::string& CptCode, const std::string& CptLib) = 0;
  // Zeros.
  virtual TEcheancePlan RecupererEcheance(const std::string& CodePlan);
  virtual std::string RecupererLibelleMasqueSaisie(const std::string& CptLib) = 0;
  // Rows of columns cpt_code, tva_code, debit, credit (and montant_tva, lt_lib for the mask); the caller owns.
  virtual std::unique_ptr<TMemTable> RecupererDerniereEcritureAV() = 0;
  virtual std::unique_ptr<TMemTable> RecupererMasqueSaisieAV() = 0;
  virtual std::string ValiderEcritureAV(TEcritureAchatVente& EcritureAV) = 0;
  virtual std::string RecupererListeEcrCodeTreso(const std::string& CodeJournal, int32_t Annee, int32_t Mois) = 0;
  virtual std::string RecupererEcritureTreso(const std::string& CodeJournal, int32_t Annee, int32_t Mois) = 0;
  virtual std::string RecupererLignesEcritureTreso(int32_t EcrCode) = 0;
  virtual void ValiderEcritureTresorerie(TEcritureTresorerie& Ecriture, std::string& Result) = 0;
  virtual TDateTime DateDebutExerciceN() = 0;
  virtual TDateTime DateFinExerciceNP1() = 0;
  virtual TDateTime DateEditionDefinitive() = 0;
  virtual TDateTime DateBlocageComptaEntreprise() = 0;
  virtual bool ParametreGestionTVA() = 0;
  virtual bool ParametreGestionEcheance() = 0;
  virtual TDateTime DateDerniereEcritureSurJournal() = 0;
  virtual Currency RecupererSoldeJournal(const std::string& JnlCode, int32_t Annee, int32_t Mois) = 0;
  virtual bool VerifDateComptaEntreprise() = 0;
  // The company's own user keys only the journals open to it (JNL_IVOLTA).
  virtual bool SaisieRestreinteAccesEntreprise();

  // ---- Journals ------------------------------------------------------------------------------------------
  void RecupererJournaux(int32_t NatureJournal, const std::string& Condition);
  // EJournalInvalide for a blank or unknown code (the table back on its row); EJournalInterditSaisie "Saisie
  // interdite sur ce journal !" for a journal closed to the company's own user (it stays current).
  bool DefinirJournalEnCours(const std::string& Value);
  std::string RecupererJournalEnCours() const;
  std::string RecupererLibelleJournal() const;
  int32_t RecupererNatureJournal() const;
  std::string RecupererDernierNumeroPiece() const;
  TDateTime RecupererDateBlocageJournal() const;
  void DefinirDernierNumeroPiece(const std::string& Piece);
  std::string RecupererPieceSuivante() const;
  // jnl_gestion_tva "D" or blank: the dossier's setting; "O": yes; any other: no.
  bool GestionTVASurJournal();

  // ---- Accounts ------------------------------------------------------------------------------------------
  void RecupererComptes(TMemTable& Table, int32_t Filtre);
  void RecupererComptesHT();
  std::string RecupererCodeCompteTiers() const;
  std::string RecupererCompteRef() const;
  // On the current row when its label or code is LibCpt; else by exact label, then by exact code.
  bool ChercherCompte(TMemTable& Table, const std::string& LibCpt);
  // False for a blank name, an existing generated code, or any failure to store or find the account.
  bool CreerCompte(const std::string& CptLib);
  // At most 12 characters of the trimmed name folded, prefixed "F" on a purchase journal, "C" on a sales one.
  // A character beyond U+00FF: ERangeError; another nature: EJournalInvalide.
  std::string GenererCptCode(const std::string& CptLib);
  bool EstCompteAuDebit(const std::string& CptCode);
  bool EstCompteInterditSaisie(TMemTable& TableCompte, const std::string& CptCode);
  bool EstCompteIntraComm(TMemTable& TableCompte, const std::string& CptCode);
  TDateTime RecupererDateEcheance(const std::string& CptCode, TDateTime DateReference);

  // ---- VAT -----------------------------------------------------------------------------------------------
  void RecupererTVA(TDateTime DateEcriture);
  bool ChercherTVA(const std::string& CodeTVA);
  Currency RecupererTauxTVA(const std::string& CodeTVA);
  bool GestionTVASurMasque();

  // ---- Lines of a purchase/sales entry (nothing for a null line) ----------------------------------------
  void DefinirCptCode(TLigneEcritureAchatVente* LigneEcr, const std::string& CptCode);
  void DefinirCodeTVA(TLigneEcritureAchatVente* LigneEcr, const std::string& TVACode);
  void DefinirMontantHT(TLigneEcritureAchatVente* LigneEcr, Currency MontantHT);
  void DefinirMontantTVA(TLigneEcritureAchatVente* LigneEcr, Currency MontantTVA);
  void PositionnerSensMontant(TLigneEcritureAchatVente* LigneEcr);
  bool ValiderLigneAV(const std::string& CodeCpt, const std::string& CodeTVA);

  // ---- Bank/cash and posting -----------------------------------------------------------------------------
  bool ValiderLigneTreso(const std::string& CptCode, Currency Montant);
  TStringList RecupererListeAnneesActivite();
  TStringList RecupererListeMoisActivite(int32_t Annee);
  TStringList RecupererListeJoursActivite(int32_t Annee, int32_t Mois);
  void ValiderEcriture(std::string& Result);

  bool EstDateEcritureValide(TDateTime DateEcriture);

protected:
  // Replaces a table (the previous one freed).
  void RemplacerTable(std::unique_ptr<TMemTable>& Table, std::unique_ptr<TMemTable> Nouvelle);
  std::unique_ptr<TMemTable> FTableJournal;
  std::unique_ptr<TMemTable> FTableComptesTiers;
  std::unique_ptr<TMemTable> FTableTVA;
  std::unique_ptr<TMemTable> FTableComptesHT;
  std::unique_ptr<TEcritureSimple> FEcriture;
  std::vector<int32_t> FEcrituresTresoActives;

  friend class TModeleSaisieSimpleJET;
};

// The folding of one character code (0 to 255) for generated account codes: digits and capitals kept, small
// letters raised, accented letters to their base letter, "$" to "S", every other code to "_".
char ImageCaractereCptCode(uint32_t Code);

}  // namespace kel
