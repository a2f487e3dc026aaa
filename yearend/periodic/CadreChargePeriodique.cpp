/*
 * Builds the list of rows for one account and one kind of periodic item, lets commands change it
 * in memory, and writes it back to CHARGE_PERIODIQUE in one block. Loading reads the stored items
 * first, then, for the prepaid kinds, the ledger lines that no item covers; both go through
 * EcrireLigne, which computes each row and adds or replaces it in FLignes. That order matters,
 * because the first pass fills FListeEcrIgnore and the linked codes that the second pass checks.
 * Tmp_Code identifies a row in memory and Cper_Code its stored item, while Lu keeps the last
 * stored state so that a save can skip unchanged rows. Positions in FLignes hold only until the
 * next write or sort.
 */
#include "yearend/periodic/CadreChargePeriodique.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/TAttente.h"
#include "yearend/periodic/ChargePeriodique.h"

namespace kel {

namespace {

// Formats the text and date literals of the SQL built here; integers are inserted directly with
// %d.
const KELValSQL& LitCadre() { return KELValSQLJet::Instance(); }

// Reduces a date field to a whole day, with 0 standing for no date, which the rest of the code
// tests with "> 0". A null field gives 0, and so does a stored day 0 or 1: 45000.75 becomes 45000,
// while 1.0 becomes 0.
TDateTime JourDe(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = std::floor(F.AsDateTime());
  return d <= 1 ? 0 : d;
}

// The name returned goes into the UPDATE of CHARGE_LISTE as a bare column name, so it must stay
// one of these fixed strings and never come from typed text.
const char* ColonneRegulListe(TTypeChargePeriodique T) {
  switch (T) {
    case tcpChargeConstateAvance: return "CPT_REGUL_CCA";
    case tcpChargeAPayer: return "CPT_REGUL_CAP";
    case tcpProduitConstateAvance: return "CPT_REGUL_PCA";
    default: return "CPT_REGUL_PAR";
  }
}

// The sort keys of the grid's columns.
const char* CleTri(int Colonne) {
  // Grid columns without an order give nullptr, which Trier takes as "leave the sort alone". A key
  // added here also needs its branch in Ordonner, because a key not recognised there is compared
  // on the regularisation account, as CptRegulKey is.
  switch (Colonne) {
    case 2: return "DateKey";
    case 3: return "PieceKey";
    case 4: return "LibKey";
    case 7: return "MtOrgKey";
    case 8: return "DateDebKey";
    case 9: return "DateFinKey";
    case 10: return "ProrataKey";
    case 11: return "MtCalcKey";
    case 14: return "CptRegulKey";
    default: return nullptr;
  }
}

}  // namespace

TCadreChargePeriodique::TCadreChargePeriodique(const std::string& Compte, TTypeChargePeriodique Type)
    : FCompte(Compte), FType(Type) {}

// Reads the setting again at each call, so loops should call it once beforehand, as ChargerSous
// does. A kind without texts gives an empty account.
std::string TCadreChargePeriodique::CompteRegulDefaut() const {
  const TTextesChargePeriodique* t = TextesChargePeriodique(FType);
  if (t == nullptr) return "";
  return Trim(LireValeurDossierCompte("CHARGE_PARAM_COMPTE", t->ColonneDefaut, nullptr,
                                      TFiltreCabinet{"CPC_UTIL_NPC", DossierSousNPC(), true}));
}

// Works on a copy of the record and forces the account and kind of this cadre onto it, so a caller
// cannot bring in a row of another account. The prorata and the amount are read from the copy
// after CalculerChargePeriodique has run on it.
TLigneCadrePeriodique TCadreChargePeriodique::Calculer(const TypeEnregChargePeriodique& Enreg) const {
  TLigneCadrePeriodique l;
  l.Enreg = Enreg;
  l.Enreg.Compte = FCompte;
  l.Enreg.TypeCharge = FType;
  CalculerChargePeriodique(l.Enreg, Enreg.DateDebut, Enreg.DateFin);
  l.Prorata = LibelleProrata(l.Enreg.Prorata);
  l.MontantCalcule = l.Enreg.MontantConstateAvance;
  return l;
}

// The single way in for new and changed rows: it filters, computes, then replaces or appends.
// Enreg must not refer to an element of FLignes, since it is read again at the end, after the rows
// may have been overwritten, moved or sorted; callers pass a copy.
void TCadreChargePeriodique::EcrireLigne(const TypeEnregChargePeriodique& Enreg, bool Lue) {
  if (RevisionApresFinExercice() && Enreg.DateFin > 0 && Enreg.DateFin <= std::floor(FinExercice())) {
    if (Enreg.Le_Code > 0) FListeEcrIgnore.insert(Enreg.Le_Code);
    return;
  }
  if (Enreg.Le_Code > 0 && FListeEcrIgnore.count(Enreg.Le_Code) > 0) return;
  TLigneCadrePeriodique l = Calculer(Enreg);
  auto it = std::find_if(FLignes.begin(), FLignes.end(),
                         [&Enreg](const TLigneCadrePeriodique& L) { return Enreg.Tmp_Code > 0 && L.Enreg.Tmp_Code == Enreg.Tmp_Code; });
  if (it != FLignes.end()) {
    // Calculer returns a fresh row, so the marker and the state as read are carried over. Without
    // Lu, the next save would store the item again even if nothing had changed.
    l.SepRev = it->SepRev;
    l.Lu = it->Lu;
    *it = l;
  } else {
    // The counter is not reset by a reload, so a number is never reused within this object; the
    // sort relies on that to separate equal rows.
    l.Enreg.Tmp_Code = ++FCompteur;
    // Taken after the computation and the numbering, so Lu is the row's record exactly as it
    // stands before any change.
    if (Lue) l.Lu = l.Enreg;
    FLignes.push_back(l);
  }
  // A row added or changed takes its place in the order chosen by a title click.
  if (FTri != "PrimaryKey") Ordonner();
  ModificationFiche = true;
  if (Enreg.Le_Code < 1) MarquerSeparateur();
}

// Writes to the table at once, without waiting for Enregistrer. The lower bound keeps out items
// whose end date is only a blank day near zero, and the upper bound includes the exercise's last
// day.
void DeselectionnerElementsTermines(TTypeChargePeriodique Type) {
  if (!RevisionApresFinExercice()) return;
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      Format("UPDATE CHARGE_PERIODIQUE SET CPER_COCHER = FALSE WHERE (CPER_TYPE_CHARGE = %d) AND "
                             "(CPER_DATE_FIN > %s) AND (CPER_DATE_FIN <= %s)",
                             static_cast<int>(Type), LitCadre().LaDate(EncodeDate(1900, 1, 1)),
                             LitCadre().LaDate(std::floor(FinExercice()))));
}

void TCadreChargePeriodique::Charger() {
  TAttente attente("AttenteChargement");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Chargement des écritures...");
  attente.SurTraitement = [this](TAttente* A) { ChargerSous(A); };
  attente.Executer();
}

// Attente may be null: the counting queries are then skipped and the steps do nothing, but the
// rows load the same way.
void TCadreChargePeriodique::ChargerSous(TAttente* Attente) {
  // EcrireLigne raises ModificationFiche for every row it writes, loaded ones included, so the
  // value is kept here and put back at the end.
  const bool modifiee = ModificationFiche;
  LigneNonLieeInvisible = false;
  UniquementProratisees = false;
  FLignes.clear();
  FListeEcrIgnore.clear();
  // With this value EcrireLigne appends without sorting, so the list is sorted once, after the
  // last row, and not at each one.
  FTri = "PrimaryKey";
  const TTypePeriodique mode = ModeComptePeriodique(FCompte);
  DeselectionnerElementsTermines(FType);
  if (Attente != nullptr) {
    // One step per item of the kind, and for the prepaid kinds per line of the account in its direction.
    std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT Count(CPER_CODE) As NbEnreg FROM CHARGE_PERIODIQUE WHERE ((CPT_CODE = %s) AND "
                                "(CPER_TYPE_CHARGE = %d))",
                                LitCadre().Texte(FCompte), static_cast<int>(FType)));
    int nombre = n->FieldByName("NbEnreg").AsInteger();
    if (Avance()) {
      std::unique_ptr<TKELQuery> m = KELBdd::CreerRequete(
          "DB_D_COMPTA",
          Format("SELECT Count(LE_CODE) As NbEnreg FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                 "LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE (CPT_CODE = %s) AND (%s > 0) AND "
                 "((JNL_NATURE <> 0) AND (JNL_NATURE <> 5)) AND ((ECR_REF IS NULL) OR (ECR_REF <> %s))",
                 LitCadre().Texte(FCompte), mode == tpProduit ? "(LE_CRE_PIV-LE_DEB_PIV)" : "(LE_DEB_PIV-LE_CRE_PIV)",
                 LitCadre().Texte(ReferenceORIPeriodique(mode))));
      nombre += m->FieldByName("NbEnreg").AsInteger();
    }
    Attente->SetPosition(0);
    Attente->SetValeurMax(nombre);
  }
  const auto avancer = [Attente] {
    if (Attente != nullptr) Attente->SetPosition(Attente->Position() + 1);
  };
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT * FROM CHARGE_PERIODIQUE WHERE (CPT_CODE = %s) AND (CPER_TYPE_CHARGE = %d) ORDER BY CPER_CODE",
                                LitCadre().Texte(FCompte), static_cast<int>(FType)));
    for (; !q->Eof(); q->Next()) {
      avancer();
      TypeEnregChargePeriodique e;
      e.Cper_Code = q->FieldByName("CPER_CODE").AsInteger();
      // -1 marks an item without a ledger line; the code tests "< 1" or "> 0" for this.
      e.Le_Code = q->FieldByName("LE_CODE").IsNull() ? -1 : q->FieldByName("LE_CODE").AsInteger();
      e.Daaid_2 = IdDocumentLienGED(q->FieldByName("CPER_GED_NM1").AsString());
      e.LibelleEcriture = q->FieldByName("CPER_LIB").AsString();
      e.DateDebut = JourDe(q->FieldByName("CPER_DATE_DEB"));
      e.DateFin = JourDe(q->FieldByName("CPER_DATE_FIN"));
      e.CptRegul = Trim(q->FieldByName("CPER_CPT_REGUL").AsString());
      e.Cocher = q->FieldByName("CPER_COCHER").AsBoolean();
      e.ProvNm1 = q->FieldByName("CPER_PROV_NM1").AsCurrency();
      e.Daaid = -1;
      if (e.Le_Code < 1) {
        // Only an unlinked item takes its typed amount from the table. A linked one takes it from
        // the ledger below, so it follows any change made to the line.
        e.Montant = q->FieldByName("CPER_MT_SAISIE").AsCurrency();
      } else {
        // The line's amount in the account's direction; a line gone shows 0.
        std::unique_ptr<TKELQuery> l = KELBdd::CreerRequete(
            "DB_D_COMPTA", Format("SELECT LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, LE_JOUR, ECR_MOIS, ECR_ANNEE, LE_GED, ECR_GED FROM ECRITURE INNER JOIN "
                                  "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.LE_CODE = %d)",
                                  e.Le_Code));
        if (!l->Eof()) {
          const Currency m = l->FieldByName("LE_DEB_PIV").AsCurrency() - l->FieldByName("LE_CRE_PIV").AsCurrency();
          // Amounts are shown positive in the account's usual direction. For a product account, a
          // line with debit 0 and credit 1200 gives m = -1200, which is negated to 1200.
          e.Montant = KELFormater::ArrondiMonnetaire(mode == tpProduit ? -m : m);
          e.Tmp_Piece = l->FieldByName("LE_PIECE").AsString();
          e.Tmp_Date = DateLigneEcriture(e.Le_Code);
          // The line's document, else its entry's.
          e.Daaid = IdDocumentLienGED(l->FieldByName("LE_GED").AsString());
          if (e.Daaid < 1) e.Daaid = IdDocumentLienGED(l->FieldByName("ECR_GED").AsString());
        }
      }
      // Passing true fills Lu, which lets EcrireLignes recognise the item as already stored.
      EcrireLigne(e, true);
    }
  }
  if (Avance()) {
    const std::string montant = FType == tcpProduitConstateAvance ? "(LE_CRE_PIV-LE_DEB_PIV)" : "(LE_DEB_PIV-LE_CRE_PIV)";
    // The test for a null reference is needed beside the "<>", because in SQL a comparison with
    // NULL is not true and entries without a reference would otherwise be lost.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT LE_CODE, LE_LIB, LE_PIECE, LE_GED, ECR_GED, JNL_TYPE, %s AS MONTANT FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON "
               "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE (CPT_CODE = %s) AND "
               "((JNL_NATURE <> 0) AND (JNL_NATURE <> 5)) AND ((ECR_REF IS NULL) OR (ECR_REF <> %s)) ORDER BY LE_CODE",
               montant, LitCadre().Texte(FCompte), LitCadre().Texte(ReferenceORIPeriodique(mode))));
    const std::string regul = CompteRegulDefaut();
    for (; !q->Eof(); q->Next()) {
      avancer();
      const int32_t le = q->FieldByName("LE_CODE").AsInteger();
      // A line already shown through a stored item is not added twice. Lines of items left out for
      // having ended are not in FLignes, so they pass this test and are stopped by FListeEcrIgnore
      // in EcrireLigne.
      if (std::any_of(FLignes.begin(), FLignes.end(), [le](const TLigneCadrePeriodique& L) { return L.Enreg.Le_Code == le; }))
        continue;
      TypeEnregChargePeriodique e;
      e.Le_Code = le;
      // The document of a slip journal's line, of a piece journal's entry.
      const std::string type = Trim(q->FieldByName("JNL_TYPE").AsString());
      e.Daaid = type == "B"   ? IdDocumentLienGED(q->FieldByName("LE_GED").AsString())
                : type == "P" ? IdDocumentLienGED(q->FieldByName("ECR_GED").AsString())
                              : -1;
      e.Daaid_2 = -1;
      e.Tmp_Date = DateLigneEcriture(le);
      e.Tmp_Piece = q->FieldByName("LE_PIECE").AsString();
      e.CptRegul = regul;
      e.LibelleEcriture = q->FieldByName("LE_LIB").AsString();
      e.Montant = q->FieldByName("MONTANT").AsCurrency();
      e.Cocher = false;
      // Lue stays false: nothing is stored for this line yet, and nothing will be until the row
      // gets both dates.
      EcrireLigne(e);
    }
  }
  MarquerSeparateur();
  // FTri is still "PrimaryKey" here, so this always gives the ascending order, by date (2) or by
  // label (4).
  Trier(Avance() ? 2 : 4);
  ModificationFiche = modifiee;
}

// Looks for the latest date not after the revision date, whatever the current sort, and takes the
// highest Tmp_Code among equal dates. With a revision on 31 December and rows of 15 December, 31
// December (codes 4 and 7) and 10 January, row 7 is marked. Without the January row none is, as
// there would be nothing to separate.
void TCadreChargePeriodique::MarquerSeparateur() {
  for (TLigneCadrePeriodique& l : FLignes) l.SepRev = false;
  if (!Avance()) return;
  const TDateTime rev = std::floor(DateRevision());
  TLigneCadrePeriodique* dernier = nullptr;
  TDateTime dateDernier = 0;
  bool apres = false;
  for (TLigneCadrePeriodique& l : FLignes) {
    if (l.Enreg.Tmp_Date > rev) {
      apres = true;
    } else if (dernier == nullptr || l.Enreg.Tmp_Date > dateDernier ||
               (l.Enreg.Tmp_Date == dateDernier && l.Enreg.Tmp_Code > dernier->Enreg.Tmp_Code)) {
      dernier = &l;
      dateDernier = l.Enreg.Tmp_Date;
    }
  }
  if (apres && dernier != nullptr) dernier->SepRev = true;
}

// The two filters add up: a row must pass both when both are set. The indexes returned point into
// FLignes and must be asked for again after any command that writes or sorts rows.
std::vector<size_t> TCadreChargePeriodique::LignesVisibles() const {
  std::vector<size_t> r;
  for (size_t i = 0; i < FLignes.size(); ++i) {
    const TLigneCadrePeriodique& l = FLignes[i];
    if (UniquementProratisees && l.Prorata == "0/0") continue;
    // One date alone is not enough: an unlinked row needs both its start and its end to stay
    // visible, the same condition EcrireLignes uses to store it.
    if (LigneNonLieeInvisible && !((l.Enreg.DateDebut > 0 && l.Enreg.DateFin > 0) || l.Enreg.Le_Code > 0)) continue;
    r.push_back(i);
  }
  return r;
}

// Only prepares the record; it becomes a row when it is given to EcrireLigne.
TypeEnregChargePeriodique TCadreChargePeriodique::NouvelEnreg(const std::string& CompteRegulSaisi) const {
  TypeEnregChargePeriodique e;
  e.Compte = FCompte;
  e.TypeCharge = FType;
  e.CptRegul = TypeGenEcrPeriodique() == tgeCentralise ? Trim(CompteRegulSaisi) : CompteRegulDefaut();
  switch (FType) {
    case tcpChargeConstateAvance: e.LibelleEcriture = "Charges Constatées d'avance"; break;
    case tcpChargeAPayer: e.LibelleEcriture = "Charges à payer"; break;
    case tcpProduitConstateAvance: e.LibelleEcriture = "Produits Constatés d'avance"; break;
    default: e.LibelleEcriture = "Produits à recevoir"; break;
  }
  // No document is attached, neither to the line nor to the item.
  e.Daaid = e.Daaid_2 = -1;
  return e;
}

std::string TCadreChargePeriodique::QuestionSuppression() const {
  const char* mots = FType == tcpChargeConstateAvance   ? " cette Charge Constatée d'Avance "
                     : FType == tcpChargeAPayer          ? " cette Charge A Payer "
                     : FType == tcpProduitConstateAvance ? " ce Produit Constaté d'Avance "
                                                         : " ce Produit A Recevoir ";
  return std::string("Etes-vous sûr de vouloir supprimer") + mots + "?" + "\r\n" + " Attention cela supprimera" +
         " également le comparatif avec N-1 !";
}

// Nothing is deleted from the table here. Clearing the dates is what makes EcrireLignes delete the
// stored item at the next save; the code and the link to the line stay on the row until then. An
// index past the end is ignored.
void TCadreChargePeriodique::Supprimer(size_t Ligne) {
  if (Ligne >= FLignes.size()) return;
  TLigneCadrePeriodique& l = FLignes[Ligne];
  l.Enreg.DateDebut = l.Enreg.DateFin = 0;
  l.Enreg.ProvNm1 = Currency();
  l.Enreg.Cocher = false;
  l.Enreg.CptRegul = CompteRegulDefaut();
  // The filter applies to the whole list, so other unlinked rows lacking a date are hidden along
  // with this one.
  if (l.Enreg.Le_Code < 1) LigneNonLieeInvisible = true;
  // The copy is needed because EcrireLigne overwrites and may reorder the rows that l refers to.
  TypeEnregChargePeriodique e = l.Enreg;
  EcrireLigne(e);
}

void TCadreChargePeriodique::BasculerSelection(size_t Ligne) {
  if (Ligne >= FLignes.size()) return;
  // Changed in place, without EcrireLigne: the selection alters neither the prorata nor the
  // amount, so nothing is computed again. Enregistrer stores it, if the row is dated.
  FLignes[Ligne].Enreg.Cocher = !FLignes[Ligne].Enreg.Cocher;
  ModificationFiche = true;
}

void TCadreChargePeriodique::AppliquerPeriode(std::vector<size_t> LignesChoisies,
                                              const std::function<bool(const std::string&)>& Confirmer) {
  // Sorting puts the topmost row first, whatever order the rows were picked in, and removing
  // duplicates keeps a row picked twice from counting as two. It also leaves the largest index at
  // the back, so one bound check covers them all. An index out of range cancels the whole command.
  std::sort(LignesChoisies.begin(), LignesChoisies.end());
  LignesChoisies.erase(std::unique(LignesChoisies.begin(), LignesChoisies.end()), LignesChoisies.end());
  if (LignesChoisies.size() < 2 || LignesChoisies.back() >= FLignes.size()) return;
  const TDateTime deb = FLignes[LignesChoisies[0]].Enreg.DateDebut, fin = FLignes[LignesChoisies[0]].Enreg.DateFin;
  for (size_t k = 1; k < LignesChoisies.size(); ++k) {
    TypeEnregChargePeriodique e = FLignes[LignesChoisies[k]].Enreg;
    // Only a date already set and different calls for a question; blanks are filled silently. If
    // the first row runs from 1 January to 31 March, a row starting 1 January with no end is
    // completed without asking, while one starting 1 February is asked about. A refusal skips that
    // row and goes on with the next.
    const bool autres = (e.DateDebut != deb && e.DateDebut > 0) || (e.DateFin != fin && e.DateFin > 0);
    if (autres) {
      const auto texte = [](TDateTime D) { return D > 0 ? DateToStr(D) : std::string(); };
      if (!Confirmer("Voulez vous modifier les dates pour la ligne " + texte(e.DateDebut) + " - " + texte(e.DateFin) + " " +
                     e.LibelleEcriture + " ?"))
        continue;
    }
    e.DateDebut = deb;
    e.DateFin = fin;
    EcrireLigne(e);
  }
}

// FTri is the key followed by one letter, C for ascending or D for descending. Clicking column 2
// repeatedly gives "DateKeyC", "DateKeyD", then "DateKeyC" again; clicking column 4 next gives
// "LibKeyC". "PrimaryKey" carries no such letter and is therefore tested apart.
void TCadreChargePeriodique::Trier(int Colonne) {
  const char* cle = CleTri(Colonne);
  if (cle == nullptr) return;
  const std::string base = cle;
  if (FTri == "PrimaryKey" || FTri.compare(0, FTri.size() - 1, base) != 0) FTri = base + "C";
  else FTri = base + (FTri.back() == 'C' ? "D" : "C");
  Ordonner();
}

// FTri must already end in its direction letter. Trier sets it just before calling, and
// EcrireLigne does not call while it is "PrimaryKey", whose last character would be cut off as if
// it were a direction.
void TCadreChargePeriodique::Ordonner() {
  const std::string base = FTri.substr(0, FTri.size() - 1);
  const bool desc = FTri.back() == 'D';
  // The key columns, then the row counter (descending only with the descending date order).
  const auto cmp = [&](const TLigneCadrePeriodique& A, const TLigneCadrePeriodique& B) -> int {
    const auto c3 = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    const TypeEnregChargePeriodique &a = A.Enreg, &b = B.Enreg;
    if (base == "DateKey") return c3(a.Tmp_Date, b.Tmp_Date);
    if (base == "PieceKey") return c3(a.Tmp_Piece, b.Tmp_Piece);
    if (base == "LibKey") return c3(a.LibelleEcriture, b.LibelleEcriture);
    if (base == "MtOrgKey") return c3(a.Montant, b.Montant);
    // Equal start dates are separated by the end date, and the next key does the reverse, so rows
    // of the same period stay together.
    if (base == "DateDebKey") return a.DateDebut != b.DateDebut ? c3(a.DateDebut, b.DateDebut) : c3(a.DateFin, b.DateFin);
    if (base == "DateFinKey") return a.DateFin != b.DateFin ? c3(a.DateFin, b.DateFin) : c3(a.DateDebut, b.DateDebut);
    if (base == "ProrataKey") return c3(A.Prorata, B.Prorata);
    if (base == "MtCalcKey") return c3(A.MontantCalcule, B.MontantCalcule);
    if (base == "CocheKey") return c3(a.Cocher, b.Cocher);
    return c3(a.CptRegul, b.CptRegul);
  };
  // Row counters are unique: the order is total.
  std::sort(FLignes.begin(), FLignes.end(), [&](const TLigneCadrePeriodique& A, const TLigneCadrePeriodique& B) {
    const int c = cmp(A, B);
    if (c != 0) return desc ? c > 0 : c < 0;
    // For two rows of the same date with codes 4 and 7, the descending date order gives 7 then 4,
    // an exact reversal of the ascending one. For two equal amounts, 4 comes before 7 in both
    // directions.
    const bool codeDesc = desc && base == "DateKey";
    return codeDesc ? A.Enreg.Tmp_Code > B.Enreg.Tmp_Code : A.Enreg.Tmp_Code < B.Enreg.Tmp_Code;
  });
}

// The condition must stay the same as in RecupererLibelles, or the number announced in the
// question would differ from the rows treated.
size_t TCadreChargePeriodique::NbLibellesARecuperer() const {
  return static_cast<size_t>(std::count_if(FLignes.begin(), FLignes.end(), [](const TLigneCadrePeriodique& L) {
    return L.Enreg.Cper_Code > 0 && L.Enreg.Le_Code > 0;
  }));
}

std::string TCadreChargePeriodique::QuestionRecuperationLibelles(size_t Nombre) {
  if (Nombre == 0) return "Aucun libellé à récupérer !";
  if (Nombre == 1) return "Un libellé va être mis à jour, voulez-vous continuer ?";
  return std::to_string(Nombre) + " libellés vont être mis à jour, voulez-vous continuer ?";
}

void TCadreChargePeriodique::RecupererLibelles() {
  const std::string prefixe =
      FType == tcpProduitConstateAvance || FType == tcpProduitRecevoir ? "PCA - " : "CCA - ";
  for (size_t i = 0; i < FLignes.size(); ++i) {
    const TypeEnregChargePeriodique& e = FLignes[i].Enreg;
    if (e.Cper_Code <= 0 || e.Le_Code <= 0) continue;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE LE_CODE = %d", e.Le_Code));
    if (q->Eof()) continue;
    // A copy again, since e refers to an element of FLignes that EcrireLigne will overwrite.
    TypeEnregChargePeriodique n = e;
    // The item's label holds 50 characters.
    n.LibelleEcriture = utf8::Debut(prefixe + q->FieldByName("LE_LIB").AsString(), 50);
    // The label now differs from the one in Lu if the text changed, and that is what makes the
    // next save store the item.
    EcrireLigne(n);
  }
}

Currency TCadreChargePeriodique::Total() const {
  Currency t;
  for (const TLigneCadrePeriodique& l : FLignes) t += l.MontantCalcule;
  return t;
}

void TCadreChargePeriodique::Enregistrer(const std::string& CompteRegulCompte) {
  std::string propre = Trim(CompteRegulCompte);
  // The account's own value is kept only in centralised layout and when it differs from the
  // default; otherwise an empty text replaces what CHARGE_LISTE held.
  if (TypeGenEcrPeriodique() != tgeCentralise || propre == CompteRegulDefaut()) propre.clear();
  // One write block: a save that fails undoes what it wrote, and the rows keep their codes and their hidden
  // state, so that the same rows may be saved again once the fault is put right.
  std::vector<TLigneCadrePeriodique> lignes = FLignes;
  TAttente attente("AttenteEnregistrement");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Enregistrement en cours...");
  attente.SurTraitement = [&](TAttente*) { EcrireLignes(lignes, propre); };
  attente.Executer();
  // Reached only if Executer returned without raising. The working copy then brings in the new
  // item codes and the refreshed Lu of each row.
  FLignes = std::move(lignes);
  LigneNonLieeInvisible = false;
}

// Changes only the rows it is given, so the caller can drop them if a write fails. The block
// opened below must cover every statement, from the account's setting to the last item.
void TCadreChargePeriodique::EcrireLignes(std::vector<TLigneCadrePeriodique>& Lignes, const std::string& CompteRegulPropre) {
  const std::string& propre = CompteRegulPropre;
  std::vector<TLigneCadrePeriodique>& lignes = Lignes;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CHARGE_LISTE SET %s = %s WHERE CPT_CODE = %s", ColonneRegulListe(FType),
                                              LitCadre().Texte(propre), LitCadre().Texte(FCompte)));
  for (TLigneCadrePeriodique& l : lignes) {
    TypeEnregChargePeriodique& e = l.Enreg;
    const bool datee = e.DateDebut > 0 && e.DateFin > 0;
    if (!datee) {
      if (e.Cper_Code > 0)
        KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM CHARGE_PERIODIQUE WHERE CPER_CODE = %d", e.Cper_Code));
      // Forgets the deleted item's code. Lu still holds the old one, so a row dated again later
      // fails the "left as read" test and is stored instead of being skipped.
      e.Cper_Code = -1;
      continue;
    }
    // An item left as read is stored already.
    if (l.Lu && e.Cper_Code > 0 && e.Cper_Code == l.Lu->Cper_Code && e.Le_Code == l.Lu->Le_Code &&
        e.LibelleEcriture == l.Lu->LibelleEcriture && e.Montant == l.Lu->Montant && e.DateDebut == l.Lu->DateDebut &&
        e.DateFin == l.Lu->DateFin && e.CptRegul == l.Lu->CptRegul && e.Cocher == l.Lu->Cocher)
      continue;
    TypeEnregChargePeriodique s = e;
    // Only the copy sent to storage loses its amount. A linked line of 1200 is stored with 0 and
    // read again from the ledger at the next load, while the row itself keeps showing 1200. An
    // unlinked item keeps its typed amount, which exists nowhere else.
    if (s.Le_Code >= 1) s.Montant = Currency();
    const int32_t code = EnregistrerChargePeriodique(s);
    // The selection is the row's (the item's own storing selects it).
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CHARGE_PERIODIQUE SET CPER_COCHER = %s WHERE CPER_CODE = %d",
                                                e.Cocher ? "TRUE" : "FALSE", code));
    // The code must be set before Lu is taken. Otherwise Lu would hold the former code, and a
    // second save without changes would store the item again.
    e.Cper_Code = code;
    l.Lu = e;
  }
  // An exception in the loop leaves before this call, so the block is closed as complete only when
  // every row has been written.
  bloc.Terminer();
}

}  // namespace kel
