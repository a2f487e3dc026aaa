// The recognised invoice: what was read of a basket invoice (account of the third party, date, piece,
// SIREN, intra-community number, telephone, e-mail, each with the zone it was read from; the total and up to
// four bases and VAT amounts), corrected by the user and completed by AjusterMontant before the invoice-mode
// rules turn it into an entry. TFactureJSon takes the reading from the web platform (company access).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"
#include "platformlink/composant/U_DialogueQuibClientType.h"

namespace kel {

class TWebServiceIVarko;

class TElementFacture {
public:
  TElementFacture() { Initialisation(); }
  virtual ~TElementFacture() = default;
  TElementFacture(const TElementFacture&) = delete;
  TElementFacture& operator=(const TElementFacture&) = delete;

  // Empties the positions ("0" for the date), the amounts, the document's comment and name.
  virtual void Initialisation();
  // A reading is available for the current document.
  virtual bool LADDocument() = 0;
  virtual void ENumDoc(int32_t Value) { FNumDoc = Value; }
  // The third party's account found by the recognised SIREN / intra-community number, where the reading
  // knows the third parties (empty otherwise).
  virtual std::string TiersSelonSiren() { return std::string(); }
  virtual std::string TiersSelonIntracom() { return std::string(); }

  // Year, month and day of the date text; 0, 0 and 1 when it is empty or not a date.
  int32_t AnneeFacture() const;
  int32_t MoisFacture() const;
  int32_t JourFacture() const;
  std::string DescriptionFacture() const;
  TKELPositionMontant& LMontantHT(int Index) { return FMontantHT.at(static_cast<size_t>(Index)); }
  TKELPositionMontant& LMontantTVA(int Index) { return FMontantTVA.at(static_cast<size_t>(Index)); }
  // Completes the total, the first base and the first VAT amount from those known and the rate of the
  // third party's base account; true when base + VAT equals the total.
  bool AjusterMontant();

  const TKELPosition& NomCompte() const { return FNomCompte; }
  void SetNomCompte(const std::string& Texte) { FNomCompte.Text = Texte; }
  TKELPosition& Date() { return FDate; }
  TKELPosition& Piece() { return FPiece; }
  TKELPosition& Siren() { return FSiren; }
  TKELPosition& Intracom() { return FIntracom; }
  const TKELPosition& Telephone() const { return FTelephone; }
  const TKELPosition& Email() const { return FEmail; }
  TKELPositionMontant& MontantTTC() { return FMontantTTC; }
  bool Avoir() const { return FAvoir; }
  void SetAvoir(bool Valeur) { FAvoir = Valeur; }
  bool EcrEquilibre() const { return FEcrEquilibre; }
  bool ModeKELFact() const { return FModeKELFact; }
  bool FacturX() const { return FFacturX; }
  void SetFacturX(bool Valeur) { FFacturX = Valeur; }
  const std::string& CommentaireDoc() const { return FCommentaireDoc; }
  const std::string& NomDoc() const { return FNomDoc; }
  int32_t NbHorsTaxe() const { return FNbHorsTaxe; }
  int32_t NumPageEnCours() const { return FNumPageEnCours; }
  void SetNumPageEnCours(int32_t Valeur) { FNumPageEnCours = Valeur; }
  void SetNbHorsTaxe(int32_t Valeur) { FNbHorsTaxe = Valeur; }
  int32_t TypeDoc() const { return FTypeDoc; }
  void SetTypeDoc(int32_t Valeur) { FTypeDoc = Valeur; }
  int32_t NumDoc() const { return FNumDoc; }
  int32_t Famille() const { return FFamille; }
  void SetFamille(int32_t Valeur) { FFamille = Valeur; }
  int32_t TypeFacture() const { return FTypeFacture; }
  void SetTypeFacture(int32_t Valeur) { FTypeFacture = Valeur; }
  TDateTime DateEcheance() const { return FDateEcheance; }
  void SetDateEcheance(TDateTime Valeur) { FDateEcheance = Valeur; }

protected:
  // The rate of the VAT code of the third party's base account at the invoice's reference date, 0 when any
  // step finds nothing.
  Currency TauxCompteTiers() const;

  TKELPosition FNomCompte, FDate, FPiece, FSiren, FIntracom, FTelephone, FEmail;
  TKELPositionMontant FMontantTTC;
  std::array<TKELPositionMontant, 4> FMontantHT{}, FMontantTVA{};
  bool FAvoir = false;
  bool FEcrEquilibre = false;
  bool FModeKELFact = false;
  bool FFacturX = false;
  std::string FTypeTiers;
  std::string FCommentaireDoc, FNomDoc;
  std::string FMethodePaiement, FCodeDeviseSource, FCodeDeviseCible;
  int32_t FNbHorsTaxe = 0;
  int32_t FNumPageEnCours = 0;
  int32_t FTypeDoc = 0;
  int32_t FNumDoc = -1;
  int32_t FFamille = 0;
  int32_t FPeriodeEscompte = 0;
  int32_t FTypeFacture = -1;
  bool FModeChargement = false;
  Currency FTauxConversion, FMontantEcheance, FMontantApplicationEscompte, FPourcentageEscompte, FMontantEscompte;
  TDateTime FDateEcheance = 0;
};

// The invoice as the web platform read it.
class TFactureJSon : public TElementFacture {
public:
  // AdresseWeb: the platform's base address (the configured one when empty).
  explicit TFactureJSon(const std::string& AdresseWeb = std::string());
  ~TFactureJSon() override;
  bool LADDocument() override;
  // Asks the platform's reading of the current document and reads it; false without document or reading.
  bool AnalyserDocument();
  // Reads a reading of the platform (amounts in cents, rates in hundredths of a percent).
  bool LireReponse(const std::string& Texte);
  const std::string& TexteJSON() const { return FTexteJSON; }
  TWebServiceIVarko& WebServiceIVarko() { return *FWebServiceIVarko; }

private:
  std::unique_ptr<TWebServiceIVarko> FWebServiceIVarko;
  std::string FTexteJSON;
};

}  // namespace kel
