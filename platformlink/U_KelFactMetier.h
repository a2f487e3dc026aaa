// The proposal of an accounting entry from a recognised invoice: line 0 for the third party with the total,
// lines 1 to 4 for the bases with their VAT; the journal, date, numbers, label, base and VAT accounts chosen
// from the dossier's settings and history, the fixed assets proposed for base accounts of class 2, and the
// checks made before the entry frame posts it.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TElementFacture;
class TKELTable;
class TGestionCompteurHTJet;
class TGenererEcriture;

struct TEnregImmoKELFact {
  std::string ImmNum, ImmCompte, ImmLibelle, ImmFournisseur, ImmTVACode, ImmEcoMode, ImmUOEco, ImmUOFis, ImmFisMode;
  TDateTime DateImmo = 0;
  Currency ImmVal, ImmTVA, ImmEcoBase, ImmEcoDuree, ImmEcoTaux, ImmEcoCoef, ImmTotalUOEco, ImmFisBase, ImmFisDuree,
      ImmFisTaux, ImmFisCoef, ImmTotalUOFis;
  int32_t ImmStatut = 0, ImmDaaid = 0;
};

struct TLigneEcrKELFact {
  std::string Compte, CompteTVA, CodeTva;
  Currency Debit, Credit, DebitTVA, CreditTVA;
  TEnregImmoKELFact ImmoKELFact;
};

enum TListeErreurFactMetier {
  manquePieceFact, manqueJournal, manqueDate, manqueTiers, manqueMontants, nonEquilibre, pieceExistante
};
using TErreurFactMetier = std::set<TListeErreurFactMetier>;

class TFactureKELFactMetier {
public:
  TFactureKELFactMetier() = default;
  // Builds the proposal from a recognised invoice; the tables and counters stay the caller's.
  void ChargerElementFacture(TElementFacture* FacturePaniere, TKELTable* KELTableJOURNAL, TKELTable* KELTableCOMPTE,
                             TGestionCompteurHTJet* CompteurHT);
  // Builds the proposal from the entry being keyed (journal, date and first line) and the recognised
  // invoice's bases; no fixed asset is proposed.
  void ChargerElementFacture(TElementFacture* FacturePaniere, TKELTable* KELTableJOURNAL, TKELTable* KELTableCOMPTE,
                             TGestionCompteurHTJet* CompteurHT, const TGenererEcriture& GenEcr);
  TErreurFactMetier ControlerFacture() const;
  TLigneEcrKELFact LLignes(int Index) const { return FLignes.at(static_cast<size_t>(Index)); }
  void EImmDaaid(int Index, int32_t Value) { FLignes.at(static_cast<size_t>(Index)).ImmoKELFact.ImmDaaid = Value; }

  std::string Journal, Date, Monnaie = "E", Reglement = "R", Piece, Facture, Libelle;
  int32_t Annee = 0, Mois = 0, Jour = 0, TypeFacture = -1;
  bool Avoir = false;
  TDateTime DateEcheance = 0;

private:
  void ChoisirJournal();
  void ChoisirDate();
  void ChoisirNumeros();
  void LigneTiers();
  void ChoisirLibelle();
  void LignesBases();
  void Immobilisations();
  std::string CompteHTPourTaux(Currency Taux, bool ControleCodeTVA);
  std::string CompteTVA(const std::string& CompteHT, const std::string& CodeTVA) const;
  TDateTime DateFacture() const;
  int32_t NatureJournal() const;

  std::array<TLigneEcrKELFact, 5> FLignes{};
  TElementFacture* FacturePaniere = nullptr;
  TKELTable* KELTableJOURNAL = nullptr;
  TKELTable* KELTableCOMPTE = nullptr;
  TGestionCompteurHTJet* CompteurHT = nullptr;
};

}  // namespace kel
