// The split of one entry line among analytic sections while it is keyed: the rows typed so far, what is left
// of the line's amount and quantities, and the fills the split window offers (a distribution key, another
// line's split copied, the line's quantities spread over rows loaded without them) with the conversions
// between amount, percentage and quantity. Amounts are rounded to the dossier's decimals, quantities to four.
// The window shows it and writes the split back; this holds no window and reads no database.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One split row, its amounts in the entry's currency (ORG) and in the dossier's (PIV).
struct TLigneRepartie {
  int32_t ID = 0;
  std::string N1, N2, N3;
  Currency DebOrg, CreOrg, DebPiv, CrePiv;
  Currency Qte, Qte2;
  std::string Lib;
};

// One line of a distribution key: its sections and its share in percent.
struct TPartCle {
  std::string N1, N2, N3;
  Currency Pourcentage;
};

// The whole percentage asked for a key line left to the user (prompt, value typed); false on cancel.
using TDemanderPourcentage = std::function<bool(const std::string& Invite, Currency& Pourcentage)>;

class TRepartitionAna {
public:
  // The line's debit and credit (its side: debit when not 0) and quantities.
  TRepartitionAna(Currency Debit, Currency Credit, Currency Quantite, Currency Quantite2);

  // The pivot amount of an amount of the entry's currency (the identity unless set).
  std::function<Currency(Currency)> Pivot;
  // The label shown for a row's sections (none unless set).
  std::function<std::string(const std::string&, const std::string&, const std::string&)> Libelle;
  // The dossier keeps quantities and the line's account has them: the quantities follow the amounts.
  bool QuantitesGerees = false;

  bool Credit() const { return FCredit; }
  Currency MontantLigne() const { return FMontant; }
  Currency Solde() const { return FSolde; }
  Currency SoldeQte() const { return FSoldeQte; }
  Currency SoldeQte2() const { return FSoldeQte2; }
  const std::vector<TLigneRepartie>& Lignes() const { return FLignes; }
  // The section triples ("N1/N2/N3") whose revision marks go at closing: every triple stored, and (the local
  // list) the old triples of modified rows.
  const std::set<std::string>& SectionsADereviser() const { return FADereviser; }
  const std::set<std::string>& SectionsADereviserLocal() const { return FADereviserLocal; }
  bool Modifiee() const { return FModifiee; }

  // A row of the split already stored: taken as it is, the rest reduced by it (on the line's side).
  void Charger(const TLigneRepartie& Ligne);
  // A row typed or filled: its pivot amount, its side, the rest reduced; a row that brings the rest to exactly
  // 0 takes the whole remaining first quantity. IdModifie names the row being modified (its old triple goes
  // to both revision lists), -1 a new row. Returns the row's ID. EGestion "Ligne analytique non trouvée !"
  // for an ID that is not there.
  int32_t Stocker(const std::string& N1, const std::string& N2, const std::string& N3, Currency Montant,
                  Currency Qte, Currency Qte2, int32_t IdModifie = -1);
  // The row given back to the rest before it is modified (its amount and quantities); its index.
  size_t Reprendre(int32_t Id);
  // The row deleted, its amount (on the line's side) and quantities given back.
  void Supprimer(int32_t Id);
  // The amount of a row on the line's side (negative for a row on the other side).
  Currency MontantRow(const TLigneRepartie& Ligne) const;

  // Conversions (amounts capped at the rest, quantities at the remaining quantities).
  Currency PourcentageSelonMontant(Currency Montant) const;
  Currency MontantSelonPourcentage(Currency Pourcentage) const;
  Currency MontantSelonQuantite(Currency Quantite) const;
  Currency QuantiteSelonMontant(Currency Montant) const;
  Currency Quantite2SelonMontant(Currency Montant) const;
  // The percentage that is left: the rest over the line's amount.
  Currency PourcentageRestant() const { return PourcentageSelonMontant(FSolde); }

  // A distribution key applied: an automatic key splits the rest, another the whole line. Each key line's
  // share is rounded, and the key line that brings the running rest within 0.01 takes that rest. A key line
  // of 0 % of a key that is not automatic asks its percentage (not above the percentage left: Refus gets
  // "vous ne pouvez pas saisir plus de <p>% !" and the question comes again); a cancel leaves that key line
  // out. Lines are read while something is left to split.
  void AppliquerCle(bool Automatique, const std::vector<TPartCle>& Cle, const TDemanderPourcentage& Demander,
                    const std::function<void(const std::string&)>& Refus);
  // Another line's split copied in whole percentages of the rest, without any rest given: what they do not
  // cover stays to be split.
  void CopierRepartition(const std::vector<TLigneRepartie>& Origine);
  // The line's quantities spread over the rows by their share of the line, the last row taking what is left;
  // run when rows were loaded and none carries a first quantity.
  void RepartirQuantites();
  // The rows were loaded, none carries a first quantity while the line has one: they should be spread.
  bool QuantitesARepartir() const;

  // The prompt of the percentage question of a key line.
  static std::string InvitePourcentage(const TPartCle& Ligne);

private:
  bool FCredit;
  Currency FMontant, FQte, FQte2;
  Currency FSolde, FSoldeQte, FSoldeQte2;
  std::vector<TLigneRepartie> FLignes;
  int32_t FProchainId = 1;
  std::set<std::string> FADereviser, FADereviserLocal;
  bool FModifiee = false;
};

}  // namespace kel
