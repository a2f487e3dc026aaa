// The distribution of one settlement line over VAT codes (see RepartitionReglementTVA.h).
#include "vat/receipts/RepartitionReglementTVA.h"

#include <cmath>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/receipts/RepartitionTVAEncais.h"
#include "vat/receipts/TransfertFacturesTVA.h"

namespace kel {

namespace {

// Takes one settlement line, read from the database or from an entry still being generated,
// proposes its split over VAT codes, calculates and checks the rows, then stores them.
// ChargerLigne has to run first: it sets the kind, the signed Solde and the label and rate lists
// that the later steps read. ChargerLignes then fills the shared work table TMP_TVA_REPART, while
// Calculer, ControlerLigne and QuestionTotal work on rows held in memory and leave that table
// alone. Enregistrer sends the rows to the kept generator, or else to the stored tables through
// RemplacerRepartitionLigne. The free functions list the settlement lines of an entry and tell
// which are open to a split.
std::string Lit(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

std::string Texte(const TField& F) { return F.IsNull() ? std::string() : F.AsString(); }
Currency Montant(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
// Cuts the time of day so that dates compare as whole days; null gives 0, which the rate code
// below takes as "no end date".
TDateTime Jour(const TField& F) { return F.IsNull() ? 0 : std::floor(F.AsDateTime()); }

// Advance accounts are tested apart from the category, so a customer advance counts as customer
// side whatever its category letter.
bool CoteClient(const std::string& Compte) {
  return CategorieCompte(Trim(Compte)) == 'C' || EstCompteAcompteClient(Trim(Compte));
}

// The date of a current entry line, else of an archived one; 0 when it is in neither place asked.
TDateTime DateLigneSource(int32_t LeCodeSrc, int32_t HLeCodeSrc) {
  const int32_t code = LeCodeSrc >= 1 ? LeCodeSrc : HLeCodeSrc;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      LeCodeSrc >= 1 ? Format("SELECT ECR_MOIS, ECR_ANNEE, LE_CODE, LE_JOUR FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON "
                              "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE (LE_CODE = %d)", code)
                     : Format("SELECT HE_MOIS, HE_ANNEE, HLE_CODE, HLE_JOUR FROM HISTO_LIGNE_ECRITURE INNER JOIN "
                              "HISTO_ECRITURE ON HISTO_LIGNE_ECRITURE.HE_CODE = HISTO_ECRITURE.HE_CODE WHERE (HLE_CODE = %d)",
                              code));
  q->First();
  if (q->Eof()) throw EGestion(Format("Ligne d'écriture %d non trouvée !", code));
  // Both queries select the month before the year, hence field 1 ahead of field 0 here.
  return EncodeDate(q->Fields()[1]->AsInteger(), q->Fields()[0]->AsInteger(), q->Fields()[3]->AsInteger());
}

// The row of the code a lookup by key gives: the open row when there is one, else the first by end date.
bool PremierTauxCode(const std::string& Code, Currency& Taux, TDateTime& Validite) {
  // Returns false and leaves Taux and Validite untouched when the code has no row, so the caller's
  // initial values stand.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_TAUX, TVA_DATE_VALIDITE FROM TVA WHERE TVA_CODE = " + Lit(Code) + " ORDER BY TVA_DATE_VALIDITE");
  bool trouve = false;
  for (q->First(); !q->Eof(); q->Next()) {
    const TDateTime d = Jour(*q->Fields()[1]);
    // The first row read is taken provisionally and gives way only to a row without end date. Rows
    // ending on days 40000 and 41000 give the first; add an open row and that one is returned.
    if (!trouve || d == 0) {
      Taux = Montant(*q->Fields()[0]);
      Validite = d;
      trouve = true;
    }
    if (d == 0) break;
  }
  return trouve;
}

}  // namespace

std::vector<TLigneReglementEcriture> LignesReglementEcriture(int32_t EcrCode, bool& Existe) {
  // The codes of the lines already split are gathered once, from both tables, so that the loop
  // below needs a set lookup instead of a query for each line.
  std::set<int32_t> reparties;
  for (const char* table : {"LIGNE_TVA_ENCAISSEMENT", "LIGNE_TVA_DECAISSEMENT"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", std::string("SELECT DISTINCT LE_CODE FROM ") + table);
    for (q->First(); !q->Eof(); q->Next()) reparties.insert(q->Fields()[0]->AsInteger());
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT LIGNE_ECRITURE.ECR_CODE, LE_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, ECRITURE.JNL_CODE, LE_PIECE, "
                            "CPT_CODE, LE_LIB, LE_LET, LE_DEB_PIV, LE_CRE_PIV, LE_LETP1, LE_LET_PARTIEL FROM ECRITURE INNER "
                            "JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
                            "(LIGNE_ECRITURE.ECR_CODE = %d)", EcrCode));
  std::vector<TLigneReglementEcriture> lignes;
  Existe = false;
  for (q->First(); !q->Eof(); q->Next()) {
    // Set before the filter below: an entry that has lines but no settlement line comes back as
    // existing with an empty list.
    Existe = true;
    const std::string compte = Trim(Texte(*q->Fields()[7]));
    const bool client = CategorieCompte(compte) == 'C' || EstCompteAcompteClient(compte);
    const bool fournisseur = CategorieCompte(compte) == 'F' || EstCompteAcompteFournisseur(compte);
    if ((!client && !fournisseur) || TypeTVACompte(compte) != 'E') continue;
    TLigneReglementEcriture l;
    l.EcrCode = q->Fields()[0]->AsInteger();
    l.LeCode = q->Fields()[1]->AsInteger();
    l.Date = EncodeDate(q->Fields()[2]->AsInteger(), q->Fields()[3]->AsInteger(), q->Fields()[4]->AsInteger());
    l.Journal = Trim(Texte(*q->Fields()[5]));
    l.Piece = Texte(*q->Fields()[6]);
    l.Compte = compte;
    l.Libelle = Texte(*q->Fields()[8]);
    l.Lettrage = Trim(Texte(*q->Fields()[9]));
    l.Debit = Montant(*q->Fields()[10]);
    l.Credit = Montant(*q->Fields()[11]);
    // The star goes in the displayed text alone; Lettrage keeps the bare letters. Letters "AB"
    // with LE_LETP1 true give "AB*" here and "AB" there.
    l.LettrageAffiche = l.Lettrage + (!q->Fields()[12]->IsNull() && q->Fields()[12]->AsBoolean() ? "*" : "");
    l.LettragePartiel = !q->Fields()[13]->IsNull() && q->Fields()[13]->AsBoolean();
    l.Categorie = client ? 'C' : 'F';
    l.Repartie = reparties.count(l.LeCode) > 0;
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// Refreshes the three lettering fields and leaves the rest of L as it was loaded.
bool RelireLettrageReglement(TLigneReglementEcriture& L) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT LE_LET, LE_LETP1, LE_LET_PARTIEL FROM LIGNE_ECRITURE WHERE (LE_CODE = %d)", L.LeCode));
  q->First();
  if (q->Eof()) {
    // The line no longer exists, so its old letters are wiped rather than left in the caller's
    // copy.
    L.Lettrage.clear();
    L.LettrageAffiche.clear();
    L.LettragePartiel = false;
    return false;
  }
  L.Lettrage = Trim(Texte(*q->Fields()[0]));
  L.LettrageAffiche = L.Lettrage + (!q->Fields()[1]->IsNull() && q->Fields()[1]->AsBoolean() ? "*" : "");
  L.LettragePartiel = !q->Fields()[2]->IsNull() && q->Fields()[2]->AsBoolean();
  return true;
}

bool ReglementARepartir(char Monnaie, const std::string& Journal, const TLigneReglementEcriture& Ligne) {
  const std::string monnaie(1, Monnaie);
  // A category other than 'C' is handled as supplier side, which fits LignesReglementEcriture,
  // where the two values given are 'C' and 'F'.
  return Ligne.Categorie == 'C' ? SaisieEncaissementClientRequise(monnaie, Journal, Ligne.Compte)
                                : SaisieDecaissementFournisseurRequise(monnaie, Journal, Ligne.Compte);
}

// With a comma as the user's separator, 1234.5 gives "1234,50"; no thousands separator is added.
std::string MontantQuestion(Currency Montant) {
  std::string texte = Format("%.2f", Montant.EnDouble());
  for (char& c : texte)
    if (c == '.') c = FormatSettings().DecimalSeparator;
  return texte;
}

std::string TRepartitionReglementTVA::LibelleType() const { return Encaissement() ? "Encaissement" : "Décaissement"; }

// Type is kept on purpose of the message: ChargerLigne calls LibelleType after this to word its
// error. With LeCode at -1, ChargerLignes looks for no stored rows and Enregistrer writes none to
// the database.
void TRepartitionReglementTVA::Oublier() {
  LeCode = -1;
  DateEcr = 0;
  Monnaie = '\0';
  CptCode.clear();
  Piece.clear();
  Libelle.clear();
  Solde = Currency();
  CptIntraComm = false;
}

// Generateur and IndiceLigne are not touched here; the overload taking a generator resets them
// before it delegates to this one.
void TRepartitionReglementTVA::ChargerLigne(int32_t Code, TTypeTVAEncaissDecaiss TypeTVA) {
  Type = TypeTVA;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, ECR_MON, LE_DEB_ORG, LE_CRE_ORG, CPT_CODE, LE_LIB, LE_PIECE "
                            "FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
                            "(LE_CODE = %d)", Code));
  int lignes = 0;
  // The rows are counted by walking the query, as two matches are refused just like none.
  for (q->First(); !q->Eof(); q->Next()) ++lignes;
  if (lignes != 1) {
    Oublier();
    throw EGestion(Format("Erreur lors de l'appel de la répartition de la TVA sur %s: Ligne d'écriture %d introuvable.",
                          LibelleType(), Code));
  }
  // The count left the cursor at the end, so it goes back to the row before the fields are read.
  q->First();
  LeCode = Code;
  DateEcr = EncodeDate(q->Fields()[0]->AsInteger(), q->Fields()[1]->AsInteger(), q->Fields()[2]->AsInteger());
  const std::string monnaie = Texte(*q->Fields()[3]);
  // An entry without currency is taken to be in the dossier's own.
  Monnaie = monnaie.empty() ? MonnaieDossier() : monnaie[0];
  CptCode = Trim(Texte(*q->Fields()[6]));
  Libelle = Trim(Texte(*q->Fields()[7]));
  Piece = Trim(Texte(*q->Fields()[8]));
  // Needs CptCode, Monnaie and DateEcr already set. A customer line credited with 120 gives a
  // Solde of -120, which is why the code below works with -Solde to get the 120 to distribute.
  Solde = MontantReglementTVA(CptCode, Monnaie, Montant(*q->Fields()[4]), Montant(*q->Fields()[5]), DateEcr);
  CptIntraComm = CategorieCompte(CptCode) == 'F' && EstCompteIntraCommunautaire(CptCode);
  ChargerListes();
}

void TRepartitionReglementTVA::ChargerLigne(IGenererEcriture& Gen, int32_t Indice, TTypeTVAEncaissDecaiss TypeTVA) {
  // The type of the generator decides where rows come from and go to. On the null path Generateur
  // is cleared first, otherwise Enregistrer would queue the rows in a generator kept from an
  // earlier call.
  auto* locale = dynamic_cast<TGenererEcritureLocale*>(&Gen);
  if (locale == nullptr) {
    Generateur = nullptr;
    IndiceLigne = -1;
    ChargerLigne(Gen.LLignes(Indice).LE_CODE, TypeTVA);
    return;
  }
  Type = TypeTVA;
  Generateur = locale;
  IndiceLigne = Indice;
  const TEcriture e = Gen.GetEcriture();
  const TLigneEcriture l = Gen.LLignes(Indice);
  LeCode = l.LE_CODE;
  DateEcr = EncodeDate(e.ECR_ANNEE, e.ECR_MOIS, l.LE_JOUR);
  Monnaie = e.ECR_MON == '\0' ? MonnaieDossier() : e.ECR_MON;
  CptCode = Trim(l.CPT_CODE);
  Piece = Trim(l.LE_PIECE);
  Libelle = Trim(l.LE_LIB);
  Solde = MontantReglementTVA(CptCode, Monnaie, l.LE_DEB_ORG, l.LE_CRE_ORG, DateEcr);
  CptIntraComm = CategorieCompte(CptCode) == 'F' && EstCompteIntraCommunautaire(CptCode);
  // Comes after Type is set, since the kind picks which side's return lines are loaded.
  ChargerListes();
}

void TRepartitionReglementTVA::ChargerListes() {
  Libelles.clear();
  ChargerLignesCerfa(Encaissement() ? 1 : 2, Libelles);
  ListCodeTaux.clear();
  ListDate.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE FROM TVA");
  for (q->First(); !q->Eof(); q->Next()) {
    // ListCodeTaux and ListDate grow together: the same index stands for the same row of TVA in
    // both, and Calculer counts on it.
    ListCodeTaux.push_back(Texte(*q->Fields()[0]) + "=" + KELFormater::Nombre(Montant(*q->Fields()[1]), ktcMonnetaire));
    ListDate.push_back(Jour(*q->Fields()[2]));
  }
}

std::string TRepartitionReglementTVA::Description() const {
  std::string d = "Règlement ";
  if (!Piece.empty()) d += "\"" + Piece + "\" ";
  d += "du " + DateToStr(DateEcr) + " concernant ";
  if (!Libelle.empty()) d += "\"" + Libelle + "\" ";
  // The sign is turned for display, so a Solde of -120 reads as 120.
  return d + "pour un montant de " + KELFormater::Nombre(-Solde, ktcMonnetaire);
}

// The sources are tried in turn and the first to give rows ends the search. ModeAuto is lowered
// here but not raised, so the caller sets its starting value.
void TRepartitionReglementTVA::ChargerLignes(bool RazTmp, bool& ModeAuto) {
  if (!RazTmp) return;
  CreerTableTVARepart();
  const bool ca3 = TypeTVADossier() == TTypeTVA::ttvaCA3;
  bool trouve = false;
  if (LeCode > 0) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Encaissement() ? Format("SELECT * FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = %d", LeCode)
                                      : Format("SELECT * FROM LIGNE_TVA_DECAISSEMENT WHERE LE_CODE = %d", LeCode));
    for (q->First(); !q->Eof(); q->Next()) {
      const char* p = Encaissement() ? "LTE_" : "LTD_";
      // The two tables name their columns alike except for the prefix, so one loop serves both by
      // reading fields by name.
      std::string op = Texte(q->FieldByName(std::string(p) + "OP"));
      if (Encaissement() && ca3) op = ConvertirLigneCA3(op);
      // Both source codes are -1 because a stored row does not remember its invoice line; Calculer
      // then falls back on the settlement's date.
      AjouterLigneTVARepart(LibelleOperation(Libelles, op), Texte(q->FieldByName("TVA_CODE")), -1,
                            Montant(q->FieldByName(std::string(p) + "MT")), -1, Jour(q->FieldByName(std::string(p) + "DATE_TAUX")),
                            Encaissement() ? std::string() : Texte(q->FieldByName("LTD_OP_IC")));
      trouve = true;
    }
  }
  if (!trouve && Generateur != nullptr) {
    for (const TRepartitionTVA& r : Generateur->RecupererLignesListeRepartTVAASynchro()) {
      if (r.LE_CODE != LeCode) continue;
      // For a payment, the receipt rows waiting under the same LE_CODE are the twins Enregistrer
      // queued for intra-community rows. They are rebuilt from OPERATION_IC on storing; loaded
      // here, they would count the same amount twice.
      if (!Encaissement() && r.TypeRepartition != TTypeTVAEncaissDecaiss::tedDecaissement) continue;
      const std::string op = Encaissement() && ca3 ? ConvertirLigneCA3(r.OPERATION) : r.OPERATION;
      AjouterLigneTVARepart(LibelleOperation(Libelles, op), r.TVA_CODE, -1, r.MT, -1, r.DATE_TAUX, r.OPERATION_IC);
      trouve = true;
    }
  }
  if (trouve) return;
  // The invoices the settlement pays.
  {
    TTransfertFacturesTVA transfert;
    transfert.CptCode = CptCode;
    transfert.Solde = Solde;
    transfert.GestionMultiReglt = ModeMultiReglt;
    transfert.AppelDepuisLettrage = FaireRepartDepuisLettrage;
    transfert.AvecListeFactures = AvecFacturesLettrage;
    transfert.LstDesFactures = LstLeCodeFacture;
    transfert.OuvrirParametrageTVA = OuvrirParametrageTVA;
    TFactureCochee facture;
    // With the lettering's invoices known there is nothing to select, so Valider gets an empty
    // list; otherwise it runs only if Preselectionner finds an invoice.
    if (AvecFacturesLettrage || transfert.Preselectionner(LeCode, DateEcr, facture)) {
      const bool fait = transfert.Valider(AvecFacturesLettrage ? std::vector<TFactureCochee>{} : std::vector{facture});
      for (const std::string& c : transfert.LstCompteErreurParamTVA) ComptesSansCodeTVA.push_back(c);
      // Three outcomes: rows recovered, and the work is over; Valider returning false, and the
      // table stays as it is; Valider succeeding without rows, and the default row below is tried.
      if (fait && !LireTableTVARepart().empty()) return;
      if (!fait) return;
    }
  }
  // The default row from the settings of the account's pre-tax account.
  const std::string reference = LireCompteReference(CptCode);
  std::string ligneCA, code, typeTVA;
  const bool parametre = !reference.empty() && LireParamTVACompte(reference, ligneCA, code, typeTVA) && typeTVA == "E" &&
                         code != "NON_AFFECTE";
  // Without usable settings the table is left with no row, and lowering ModeAuto tells the caller
  // that the split cannot be made unattended.
  if (!parametre) {
    ModeAuto = false;
    return;
  }
  if (CoteClient(CptCode)) {
    // The whole settlement goes on one row. It is added even when the code or the return line is
    // empty, so that the rest can be completed, but ModeAuto is then lowered.
    AjouterLigneTVARepart(LibelleOperation(Libelles, ligneCA), code, -1, -Solde, -1, 0, "");
    if (code.empty() || ligneCA.empty()) ModeAuto = false;
    return;
  }
  // On the supplier side the return line comes from the VAT code's deductible columns, not from
  // the pre-tax account, whose own line serves further down as the intra-community operation.
  const TEnregistrementLu lu = KELBdd::LireEnregistrement(
      "DB_D_COMPTA", "SELECT TVA_CA12_DED, TVA_CA3_DED FROM TVA WHERE TVA_CODE = " + Lit(code) +
                         " ORDER BY TVA_DATE_VALIDITE");
  if (!lu.Trouve) return;
  const auto valeur = [&lu](size_t i) {
    return lu.Valeurs[i].EstNull() ? std::string() : Trim(KELVariant::ConvertirEnChaine(lu.Valeurs[i]));
  };
  const std::string ic = CptIntraComm && !ligneCA.empty() ? ligneCA : std::string();
  // Follows the SELECT order: value 0 is the CA12 line, value 1 the CA3 line.
  AjouterLigneTVARepart(LibelleOperation(Libelles, ca3 ? valeur(1) : valeur(0)), code, -1, -Solde, -1, 0, ic);
}

void TRepartitionReglementTVA::Calculer(TLigneRepartReglement& L) {
  const size_t egal = L.CodeTVA.find('=');
  if (egal != std::string::npos) {
    for (size_t i = 0; i < ListCodeTaux.size(); ++i)
      if (ListCodeTaux[i] == L.CodeTVA) {
        L.DateTaux = ListDate[i];
        break;
      }
    L.CodeTVA = L.CodeTVA.substr(0, egal);
  }
  // The rate is the one in force at the invoice line's date when the row comes from one, else at the settlement's.
  TDateTime reference = DateEcr;
  if (L.DateTaux == 0 && (L.LeCodeSrc >= 1 || L.HLeCodeSrc > 0)) reference = DateLigneSource(L.LeCodeSrc, L.HLeCodeSrc);
  Currency taux;
  TDateTime validite = 0;
  // The rate holds up to and including its end date. With an end date of 41000, a reference of
  // 41000 keeps the rate and 41001 brings it to zero. An unknown code skips the test and stays at
  // zero too.
  if (PremierTauxCode(L.CodeTVA, taux, validite) && !(validite == 0 || validite >= reference)) taux = Currency();
  L.Taux = taux;
  if (taux <= Currency()) {
    L.MtHT = L.MtTTC;
    L.MtTVA = Currency();
  } else if (CptIntraComm) {
    // An intra-community amount is paid without VAT, so the tax is worked out on top of it: 100 at
    // 20 % gives 100 pre-tax and 20 of VAT.
    L.MtHT = L.MtTTC;
    L.MtTVA = KELFormater::ArrondiMonnetaire(taux.EnDouble() * L.MtHT.EnDouble() / 100.0);
  } else {
    L.MtHT = KELFormater::ArrondiMonnetaire(L.MtTTC.EnDouble() / (1.0 + taux.EnDouble() / 100.0));
    // VAT is the difference, not a second rate calculation, so that both parts add up to the
    // amount paid: 100 at 20 % gives 83.33 and 16.67.
    L.MtTVA = KELFormater::ArrondiMonnetaire(L.MtTTC - L.MtHT);
  }
}

// Positive means an amount still to distribute, negative too much distributed: a Solde of -120
// with rows of 70 and 30 leaves 20.
Currency TRepartitionReglementTVA::Reste(const std::vector<TLigneRepartReglement>& Lignes) const {
  Currency total;
  for (const TLigneRepartReglement& l : Lignes) total += l.MtTTC;
  return KELFormater::ArrondiMonnetaire(-Solde - total);
}

std::string TRepartitionReglementTVA::ControlerLigne(TLigneRepartReglement& L, int& Colonne) const {
  // Colonne is moved ahead of each group of tests, so an early return already points to the column
  // at fault; a row that passes leaves it at 3.
  Colonne = 0;
  if (Trim(L.Operation).empty()) return "Veuillez renseigner un code opération.";
  // Accepts a bare code as well as a full label: the text is cut at the first '-', and without one
  // it is looked up whole.
  if (IndiceOperation(Libelles, Trim(L.Operation.substr(0, L.Operation.find('-')))) == -1)
    return Format("Le code opération %s n'est pas valide. Veuillez choisir une valeur qui soit dans la liste proposée.",
                  L.Operation);
  Colonne = 1;
  if (Trim(L.CodeTVA).empty()) return "Veuillez renseigner un code TVA.";
  if (!KELBdd::ExisteValeur("DB_D_COMPTA", "TVA", "TVA_CODE", Trim(L.CodeTVA)))
    return Format("Le code TVA %s n'est pas valide. Veuillez choisir une valeur qui soit dans la liste proposée.", L.CodeTVA);
  Colonne = 3;
  // Zero alone is refused; a negative amount passes.
  if (L.MtTTC == Currency()) return "Veuillez renseigner un montant.";
  if (L.Operation.size() == 2) L.Operation = LibelleOperation(Libelles, L.Operation);
  return std::string();
}

std::string TRepartitionReglementTVA::QuestionTotal(const std::vector<TLigneRepartReglement>& Lignes) const {
  const Currency reste = Reste(Lignes);
  // For a settlement of 120, rows totalling 100 ask the first question, rows totalling 130 the
  // second, and 120 gives no question.
  if (reste > Currency())
    return Format("Le montant initial (%s) n'est pas complètement réparti.\r\nVoulez-vous continuer ?", MontantQuestion(-Solde));
  if (reste < Currency()) {
    Currency total;
    for (const TLigneRepartReglement& l : Lignes) total += l.MtTTC;
    return Format("Attention le montant de la répartition (%s) est supérieur au réglement (%s). \r\nVoulez-vous continuer ?",
                  MontantQuestion(total), MontantQuestion(-Solde));
  }
  return std::string();
}

void TRepartitionReglementTVA::Enregistrer(const std::vector<TLigneRepartReglement>& Lignes) {
  // The intra-community line of a row without one: the pre-tax account's return line, when it is on receipts.
  std::string icDefaut;
  if (CptIntraComm) {
    const std::string reference = LireCompteReference(CptCode);
    std::string ligneCA, code, typeTVA;
    if (!reference.empty() && LireParamTVACompte(reference, ligneCA, code, typeTVA) && typeTVA == "E") icDefaut = ligneCA;
  }
  std::vector<TLigneRepartitionStockee> stockees;
  // The line's queued rows go first, so storing twice replaces the split instead of adding to it.
  if (Generateur != nullptr) Generateur->SupprimerLigneListeRepartTVAASynchro(LeCode);
  for (const TLigneRepartReglement& l : Lignes) {
    if (Trim(l.CodeTVA).empty()) continue;
    const std::string op = CodeOperation(l.Operation);
    // A row's own intra-community line wins; the account's default fills in when it is empty.
    const std::string ic = l.OperationIC.empty() && CptIntraComm ? icDefaut : l.OperationIC;
    const std::string code = Trim(l.CodeTVA);
    if (Generateur != nullptr) {
      Generateur->AjouterRepartTVA(IndiceLigne, Type, op, code, l.MtTTC, l.DateTaux, ic);
      // Queues the receipt twin of the payment row, with the same code and amount, so that the VAT
      // is declared as due as well as deducted.
      if (CptIntraComm && !ic.empty())
        Generateur->AjouterRepartTVA(IndiceLigne, TTypeTVAEncaissDecaiss::tedEncaissement, ic, code, l.MtTTC, l.DateTaux, "");
      continue;
    }
    TLigneRepartitionStockee s;
    s.Encaissement = Encaissement();
    s.Operation = op;
    s.CodeTVA = code;
    s.Montant = l.MtTTC;
    s.DateTaux = l.DateTaux;
    s.OperationIC = Encaissement() ? std::string() : ic;
    stockees.push_back(s);
    // Same twin for the stored path: a payment row of 100 with an intra-community line also gives
    // a receipt row of 100 on that line.
    if (CptIntraComm && !ic.empty()) {
      TLigneRepartitionStockee twin = s;
      twin.Encaissement = true;
      twin.Operation = ic;
      twin.OperationIC.clear();
      stockees.push_back(twin);
    }
  }
  // The receipts table is also replaced for an intra-community supplier, as the twins live there
  // and old ones would otherwise pile up. An empty list still deletes, which removes the line's
  // split.
  if (Generateur == nullptr && LeCode > 0)
    RemplacerRepartitionLigne(LeCode, Encaissement() || CptIntraComm, !Encaissement(), stockees);
}

// Looks at the database and at the table of the current kind; rows waiting in a generator are not
// seen.
bool TRepartitionReglementTVA::PresenceLignes() const {
  return KELBdd::LireEnregistrement("DB_D_COMPTA", Encaissement()
                                                       ? Format("SELECT LTE_CODE FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = %d", LeCode)
                                                       : Format("SELECT * FROM LIGNE_TVA_DECAISSEMENT WHERE LE_CODE = %d", LeCode))
      .Trouve;
}

}  // namespace kel
