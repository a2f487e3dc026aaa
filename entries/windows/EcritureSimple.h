// The records of the simple (assisted) entry: a purchase or sales invoice with its HT lines, and a bank or cash
// slip with its lines and their state against the stored entry. The model, the controller, the posting and the
// windows share them; nothing here reads or writes the dossier.
//
// Each record has a one-line text form ("<" between fields, "#" after each line, "~" between a header and its
// lines), used between the model's database side and the controller for a stored slip. The texts of a record
// are written with the three separators (and "%") escaped as "%3C", "%23", "%7E" and "%25", so a label such as
// "Facture #12 <b>" travels whole and cannot shift the fields that follow it; a text without those signs is
// written as it stands. Amounts are written with two decimals and the decimal comma.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// A line number that the entry does not hold ("Index %d inexistant"), or a slip line in no state to store.
KEL_CLASSE_EXCEPTION(EIdxLigneInvalide, Exception);

// Highest number a line can receive.
inline constexpr int32_t NumLigneMax = 10000;

class TLigneEcritureSimple {
public:
  virtual ~TLigneEcritureSimple() = default;
  // -1 until the line is added to an entry.
  int32_t NumLigne = -1;
  virtual std::string Serialiser() const = 0;
  // Reads the fields from their text form; a malformed integer raises EConvertError.
  virtual void Deserialiser(const std::string& LigneEcrEnChaine) = 0;
};

class TEcritureSimple {
public:
  virtual ~TEcritureSimple() = default;

  TDateTime DateEcriture = 0;  // for a slip: the first day of its month
  std::string CodeJournal;

  // Takes the line. A line already in this entry is left as it is (one copy). A line without number gets the
  // smallest of 0 to 10000 that no line bears; all taken: EIdxLigneInvalide "Index 10001 inexistant" and the
  // line is freed, not added. A line that has a number keeps it.
  TLigneEcritureSimple& AjouterLigne(std::unique_ptr<TLigneEcritureSimple> Ligne);
  // The first line bearing that number; none: EIdxLigneInvalide "Index %d inexistant".
  TLigneEcritureSimple& RecupererLigne(int32_t IdxLigne) const;
  void SupprimerLigne(int32_t IdxLigne);
  void ViderLignes() { FLignes.clear(); }
  bool EstVide() const { return FLignes.empty(); }
  const std::vector<std::unique_ptr<TLigneEcritureSimple>>& Lignes() const { return FLignes; }
  // Called when the entry is abandoned.
  virtual void AnnulerSaisie() {}

  virtual std::string Serialiser() const = 0;
  virtual void Deserialiser(const std::string& EcritureEnChaine) = 0;

private:
  std::vector<std::unique_ptr<TLigneEcritureSimple>> FLignes;
};

class TLigneEcritureAchatVente : public TLigneEcritureSimple {
public:
  std::string CodeCpt;  // HT account
  std::string LibLigne;
  std::string CodeTVA;  // empty: no VAT on the line
  Currency MontantHT;
  Currency MontantTVA;

  std::string Serialiser() const override;
  void Deserialiser(const std::string& LigneEcrEnChaine) override;
};

class TEcritureAchatVente : public TEcritureSimple {
public:
  std::string LibelleEcriture;  // empty: the posting takes the accounts' labels
  std::string CodePiece;
  std::string CptCodeTiers;
  bool EstFacture = true;  // false for a credit note
  TDateTime DateEcheance = 0;

  TLigneEcritureAchatVente& RecupererLigne(int32_t IdxLigne) const;
  Currency TotalHT() const;
  // Only the lines that bear a VAT code.
  Currency TotalTVA() const;

  std::string Serialiser() const override;
  // The lines read are added to those the entry has; a line that fails to read is freed and the failure
  // propagates, the lines read before it staying.
  void Deserialiser(const std::string& EcritureEnChaine) override;
};

enum TEtatLigneTreso { etNormal = 0, etAjout = 1, etSuppr = 2, etModif = 3 };

class TLigneEcritureTresorerie : public TLigneEcritureSimple {
public:
  // For a line read from the store, NumLigne is the stored line code (LE_CODE).
  std::string Piece;
  std::string CodeCpt;
  std::string CptLib;
  Currency Debit;
  Currency Credit;
  int32_t Jour = 0;
  TEtatLigneTreso EtatLigne = etNormal;

  std::string Serialiser() const override;
  // A state outside 0 to 3 is refused as a malformed integer.
  void Deserialiser(const std::string& LigneEcrEnChaine) override;
};

class TEcritureTresorerie : public TEcritureSimple {
public:
  int32_t EcrCode = -1;  // stored entry holding the slip; -1 while none is known
  Currency SoldeBanque;  // balance of the journal's account before the slip's month
  bool EstVerouillee = false;

  TLigneEcritureTresorerie& RecupererLigne(int32_t IdxLigne) const;
  // Deleted lines left out.
  Currency TotalDebit() const;
  Currency TotalCredit() const;
  // Every change of a slip line is stored at once.
  bool DoitEtreValidee() const { return true; }
  bool EstModifiee() const;
  // Deleted lines included; never less than 1.
  int32_t PlusGrandJour() const;

  std::string Serialiser() const override;
  // A malformed entry code gives -1; a malformed year or month gives DateEcriture 0.
  void Deserialiser(const std::string& EcritureEnChaine) override;
};

// ---- Text form helpers ---------------------------------------------------------------------------------------

// "1234,50", "-0,05": two decimals, no thousands separator.
std::string MontantTexteSimple(Currency Montant);
// The separators "<", "#", "~" and the escape sign "%" of a text written as "%3C", "%23", "%7E", "%25".
std::string EchapperTexteSimple(const std::string& Texte);
// The reverse; a "%" not followed by one of the four codes stays as it stands.
std::string DesechapperTexteSimple(const std::string& Texte);

// The slip transfer text of a stored entry: its code (then "#" and a non-blank element when it is locked),
// "~", and each line's text form followed by "#".
std::string TexteBordereauTreso(int32_t EcrCode, bool Verrouille,
                                const std::vector<const TLigneEcritureTresorerie*>& Lignes);
// Reads a slip transfer text into the slip: the lines are emptied first; EcrCode and EstVerouillee come from
// the header; each line read is added (keeping its stored code) and handed to SurLigne. A line that fails to
// read is freed and the failure propagates; a malformed entry code raises EConvertError.
void LireTexteBordereauTreso(const std::string& Texte, TEcritureTresorerie& Bordereau,
                             const std::function<void(TLigneEcritureTresorerie&)>& SurLigne = {});

}  // namespace kel
