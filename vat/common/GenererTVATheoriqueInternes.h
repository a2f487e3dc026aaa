// The state of a theoretical VAT control shared by its two sources: the ledger analysis
// (GenererTVATheorique.cpp) and the cash-basis customer analysis (GenererTVATheoriqueClients.cpp).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/TAttente.h"
#include "vat/common/GenererTVATheorique.h"

namespace kel {

// (code, account, entry): the key of the three result tables.
struct TCleTVATheorique {
  std::string Code;
  std::string Compte;
  int32_t Ecriture = 0;
  auto operator<=>(const TCleTVATheorique&) const = default;
};

struct TLigneHT {
  char ColDed = 'C';
  Currency Mt;
  double Taux = 0;
  Currency TVATheorique;
  char Erreur = 'N';
  int32_t JnlNature = 0;
  bool Exclure = false;
};

struct TLigneCompteTVA {
  char ColDed = 'C';
  Currency Mt;
};

struct TLigneClient {
  Currency Encaiss, Debit, SoldeIgnore;
  bool ANouveau = false;
  bool Tresorerie = false;
  std::string Lettrage;
  double Taux = 0;
};

// One error row of TMP_ERREURS_CONTROLE, unique by (code, account).
struct TErreurControle {
  std::string CodeTVA;
  std::string Message;
  bool Ecrite = false;
};

// One line of the entries memory table (and of the opening table, with AnCode and without a label).
struct TLigneEcritureClient {
  int32_t EcrCode = 0, Ordre = 0, LeCode = 0;
  Currency DebOrg, CreOrg;
  std::string Compte, Lettrage, CodeTVA, Journal, Libelle, Reference, AnCode;
  bool LettreNP1 = false, LettragePartiel = false;
  int32_t Annee = 0, Mois = 0, Jour = 0;
};

// A customer line that moved a receivable to a 416 or 413 account.
struct TLigneTransfert {
  int32_t EcrCode = 0;
  std::string Compte;  // the customer
  Currency Debit, Credit;
  std::string CompteTransfert;  // the 416 / 413 account
  std::string Lettrage;
};

// One row of the receipt breakdown (LIGNE_TVA_ENCAISSEMENT with its ledger line).
struct TLigneEncaissement {
  int32_t LeCode = 0;
  Currency Montant;
  std::string CodeTVA, Compte;
  int32_t EcrCode = 0;
  Currency DebOrg, CreOrg;
  std::string Lettrage;
  bool LettragePartiel = false;
  std::string CompteDouteux;
};

// What the analysis knows of an account of the chart.
struct TCompteAnalyse {
  bool Existe = false;
  std::string CodeTVA, TypeTVA, CompteReference;
  bool IntraCommunautaire = false;
};

// One line of the month's query.
struct TLigneAnalyse {
  int32_t EcrCode = 0;
  std::string Reference;
  int32_t Annee = 0, Mois = 0, Jour = 0;
  std::string Compte, CodeTVA, Journal, Libelle;
  Currency DebPiv, CrePiv, DebOrg, CreOrg;
  int32_t JnlNature = 0;
  TDateTime DateTVA = 0;
};

// A VAT code row as read at the creation.
struct TLigneCodeTVATheorique {
  std::string Code;
  TDateTime Fin = 0;
  std::string Deductible, Collectee;
  double Taux = 0;
};

struct TGenererTVATheorique::TDonnees {
  // Settings.
  bool ComptesTVA = false, ControlerEcart = false, ForcerRac6SansTVA = false;
  TColDed ColDed = TColDed::cdCollecteeEtDeductible;
  std::string NomTableHT = "TMP_HT", NomTableTVA = "TMP_TVA", NomTableCLIENT = "TMP_CLIENT";
  TDateTime DateLimite = 0;

  // Read once.
  std::vector<TLigneCodeTVATheorique> CodesTVA;

  // Run state.
  std::string RacineCptAPayer, RacineCptAReporter, RacineCptDemandeRemb;
  std::string ListeRacinesInv6, ListeRacinesEscomptesRRRObtenus;
  std::string FiltreEcritures;
  std::set<int32_t> EcrituresReglement;
  std::map<TCleTVATheorique, TLigneHT> HT;
  std::map<TCleTVATheorique, TLigneCompteTVA> TVA;
  std::map<TCleTVATheorique, TLigneClient> Client;
  std::map<int32_t, int32_t> LignesClientParEcriture;
  std::map<std::pair<int32_t, std::string>, TErreurControle> Erreurs;
  std::map<std::string, TCompteAnalyse> Comptes;
  std::map<std::string, std::optional<std::pair<Currency, Currency>>> Balances;
  bool Executee = false;

  // The customer analysis's memory tables.
  std::map<int32_t, std::vector<TLigneEcritureClient>> Ecritures;
  std::map<int32_t, std::vector<TLigneEcritureClient>> ANouveaux;
  std::map<std::string, std::string> ComptesLies;
  std::vector<TLigneTransfert> Transferts;
  std::vector<TLigneEncaissement> Encaissements;
  bool ANouveauEnCours = false;

  // Wait windows.
  TAttente AttenteAnalyse, AttenteEcart, AttenteANouveaux, AttenteTresorerie, AttenteEncaissements, AttenteDouteux,
      AttenteInitialisation, AttenteRecupANouveaux, AttenteRecupEcritures, Progression;

  TDonnees();

  // ---- Ledger analysis (GenererTVATheorique.cpp) ----
  void Analyser();
  void AnalyserLigne(const TLigneAnalyse& L);
  void ControlerEcarts(std::optional<int32_t> Ecriture);
  void AjouterErreur(int32_t Code, const std::string& Compte, const std::string& CodeTVA, const std::string& Message);
  std::optional<double> TauxCode(const std::string& Code, TDateTime Date) const;
  std::string CodeCompteTVA(const std::string& Compte, TDateTime Date) const;
  const TCompteAnalyse& Compte(const std::string& Code);
  void EcrireTables(std::optional<int32_t> Ecriture);

  // ---- Customer analysis (GenererTVATheoriqueClients.cpp) ----
  void ChargerTablesMemoire();
  void ChargerEcrituresMois(const std::string& ConditionMois, const std::vector<TLigneAnalyse>& LignesMois);
  void TraiterLigneClient(const TLigneAnalyse& L);
  void EtapeANouveaux();
  void EtapeDouteux();
  void EtapeEncaissements();
  void EtapeTresorerie();
  void SupprimerLignesClient(int32_t Ecriture);
  // The shared rules.
  std::optional<std::pair<Currency, Currency>> Balance(const std::string& Compte);
  bool CompteSolde(const std::string& Compte);
  void Comptabiliser(const std::string& Code, const std::string& Compte, const std::string& Lettrage, bool Tresorerie,
                     int32_t Ecriture, Currency MontantDebit, Currency MontantEncaiss);
  void MettreDeCote(const std::string& Compte, int32_t Ecriture, Currency Montant);
  void MettreCompteDeCote(const std::string& Compte);
  std::string CompteReference(const std::string& Client);
  double TauxEcriture(const std::string& Code, int32_t Ecriture) const;
  void ClasserEtComptabiliser(int32_t Ecriture);
  TLigneClient* LigneClient(const TCleTVATheorique& Cle);
  TLigneClient& AjouterLigneClient(const TCleTVATheorique& Cle);
  void SupprimerLigneClient(const TCleTVATheorique& Cle);
  void ReglementLettre(const std::string& Compte, int32_t Ecriture, const std::string& Lettrage, Currency Montant);
  void ReglementNonLettre(const std::string& Compte, int32_t Ecriture, Currency Montant);
};

// The three marker codes of the customer table.
inline constexpr const char* CodeCompteIgnore = "COMTPE_IGNORE";
inline constexpr const char* CodeEcritureIgnoree = "ECRITURE_IGNOREE";
inline constexpr const char* CodeEcritureANouveau = "ECRITURE_ANOUV";
inline bool EstCodeMarqueur(const std::string& Code) {
  return Code == CodeCompteIgnore || Code == CodeEcritureIgnoree || Code == CodeEcritureANouveau;
}
// The code of the class-6 lines without code that the control forces.
inline constexpr const char* CodeAbsent = "code absent";

}  // namespace kel
