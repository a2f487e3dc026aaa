// The fixed assets' detail files and their totals (see DetailCessions.h).
#include "assets/editions/DetailCessions.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "assets/editions/Etat2035.h"
#include "assets/editions/EtatCessions.h"
#include "assets/engine/CalculImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

using D = TDispositionDetail;

// Amounts as the tax forms read them back: the amount format without any blank (1234,50).
std::string MontantDetail(Currency C) { return KELChaine::RetirerEspaces(KELFormater::Nombre(C, ktcMonnetaire)); }

std::string DateDetail(TDateTime T) { return T > 0 ? DateToStr(T) : std::string(); }

// An empty field keeps its place: {"a", "", "c"} gives "a;;c". Nothing is escaped, so a ";" inside
// a text must be taken out by the caller, or the fields after it move one place to the right.
std::string Joindre(const std::vector<std::string>& Champs) {
  std::string r;
  for (size_t i = 0; i < Champs.size(); ++i) r += (i ? ";" : "") + Champs[i];
  return r;
}

// The inverse of Joindre: "a;;c" gives three fields, the second one empty. There is always at
// least one field, since an empty line returns one empty string.
std::vector<std::string> Couper(const std::string& Ligne) {
  std::vector<std::string> champs;
  size_t debut = 0;
  for (size_t p; (p = Ligne.find(';', debut)) != std::string::npos; debut = p + 1) champs.push_back(Ligne.substr(debut, p - debut));
  champs.push_back(Ligne.substr(debut));
  return champs;
}

void EcrireExtra(const std::string& Code, Currency Montant, const char* Libelle = nullptr) {
  EcrireValeurExtra(Code, Montant, Libelle);
}

void ViderCodes(const std::set<std::string>& Codes) {
  ViderValeursExtra([&Codes](const std::string& Code) { return Codes.count(Code) != 0; });
}

std::set<std::string> Famille(const std::string& Racine, int I1, int I2, int J1, int J2) {
  std::set<std::string> codes;
  for (int i = I1; i <= I2; ++i)
    for (int j = J1; j <= J2; ++j) codes.insert(Racine + std::to_string(i) + std::to_string(j));
  return codes;
}

// The vintage becomes a folder name and part of a file name, so it is checked before a path is
// built from it. The cast to unsigned char is needed because isdigit is undefined for a negative
// char, which the bytes of an accented letter can be.
void VerifierMillesime(const std::string& Millesime) {
  bool chiffres = Millesime.size() == 4;
  for (char c : Millesime) chiffres = chiffres && std::isdigit(static_cast<unsigned char>(c));
  if (!chiffres) throw EGestion(Format("Le millésime \"%s\" doit être une année de quatre chiffres !", Millesime));
}

}  // namespace

// The order of the tests matters for "AGR": the four pairs of regime and taxation come before the
// two branches that look at the taxation alone, which would otherwise take their cases. Nom stays
// empty when an "AGR" or "NOT" dossier fits no branch, and PreparerFichierModele then refuses the
// empty name.
TChoixDetailCessions ChoixDetailCessions() {
  const std::string type = PlanReferenceDossier(), regime = RegimeFiscalDossier();
  const char imp = ImpositionDossier();
  const bool rn = regime == "RN", rs = regime == "RS", ir = imp == 'R', is = imp == 'S';
  TChoixDetailCessions c;
  const auto choisir = [&c](const char* Nom, D Disposition) { c.Nom = Nom, c.Disposition = Disposition; };
  if (type == "AGR") {
    if (rs && is) choisir("2033C_DET1-1", D::A);
    else if (rs && ir) choisir("2139BIS_DET2-1", D::B);
    else if (rn && is) choisir("2059A_DET1-1", D::C);
    else if (rn && ir) choisir("2152_DET2-1", D::D);
    else if (is) choisir("2059A_DET1-1", D::Aucune);
    else if (ir) choisir("2152_DET2-1", D::Aucune);
  } else if (type == "BNA") {
    choisir("A2035SUITE2_DET1-1", D::E);
  } else if (type == "BIC" || type == "ASS") {
    rn ? choisir("2059A_DET1-1", D::C) : choisir("2033C_DET1-1", D::A);
  } else if (type == "NOT") {
    if (ir) choisir("N2035SUITE2_DET1-1", D::E);
    else if (rn && is) choisir("2059A_DET1-1", D::C);
    else if (rs && is) choisir("2033C_DET1-1", D::A);
  } else if (type == "SCM") {
    if (rn) choisir("2059A_DET1-1", D::C);
    else c.RefusSCM = true;
  } else {
    choisir("2035SUITE2_DET1-1", D::E);
  }
  return c;
}

// The sign of ampra and prix is turned when C.Signe is negative; the other amounts are written as
// calculated. TransfererTotauxCessions reads the fields by their position, so a field moved or
// added here must be followed there: layout E puts entree, ampra, prix, ct and lt in fields 4 to
// 8, and the totals of E read 4 to 8.
std::string LigneDetailCession(TDispositionDetail Disposition, const TCessionCalculee& C) {
  const auto signe = [&C](Currency M) { return C.Signe < 0 ? -M : M; };
  const std::string libelle = StringReplace(C.Libelle, ";", " ", rfReplaceAll);
  const std::string entree = MontantDetail(C.Eco.E), ampra = MontantDetail(signe(C.Eco.A)),
                    prix = MontantDetail(signe(C.Ligne.CeValVent)), ct = MontantDetail(C.Eco.Parts.CT()),
                    lt = MontantDetail(C.Eco.Parts.LT()), zero = "0,00";
  const std::string acquis = DateDetail(C.Ligne.ImDate), sortie = DateDetail(C.Ligne.CeDate);
  const TPartsPlusMoinsValue& p = C.Eco.Parts;
  switch (Disposition) {
    case D::A: return Joindre({libelle, entree, ampra, prix, lt, zero, zero});
    case D::B:
      return Joindre({libelle, sortie, prix, MontantDetail(p.PVCT), MontantDetail(p.PVLT), MontantDetail(p.MVCT),
                      MontantDetail(p.MVLT)});
    case D::C: return Joindre({libelle, acquis, entree, zero, ampra, zero, prix, zero, lt, zero});
    case D::D: return Joindre({libelle, entree, zero, ampra, zero, prix, lt});
    case D::E: return Joindre({libelle, acquis, sortie, entree, ampra, prix, ct, lt});
    case D::Aucune: break;
  }
  return {};
}

// Nothing is written here: the result stays in memory until EcrireFichierDetailEnCours. An empty
// Nom gives an empty template path, which ends in the same EGestion as a template that is not
// found.
TFichierDetailEnCours PreparerFichierModele(const std::string& Nom, const std::string& Millesime) {
  VerifierMillesime(Millesime);
  const std::string modele =
      Nom.empty() ? std::string()
                  : KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + Millesime + "/" + Nom + ".det");
  if (modele.empty() || !KELFichier::Existe(modele)) throw EGestion("Le fichier " + modele + " n'existe pas !");
  TFichierDetailEnCours f;
  f.Fichier = LireFichierDetail(modele);
  f.Fichier.Lignes.resize(std::min<size_t>(f.Fichier.Lignes.size(), 1));
  // An empty template still gets a blank header, because the transfers of totals start at the
  // second line and would otherwise skip the first asset.
  if (f.Fichier.Lignes.empty()) f.Fichier.Lignes.emplace_back();
  f.Chemin = KELFichier::TrouverSansCasse(RepDossierCompta() + "/" + Nom + "_" + Millesime + ".det");
  return f;
}

void EcrireFichierDetailEnCours(const TFichierDetailEnCours& F) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(F.Chemin).parent_path(), ec);
  EcrireFichierDetail(F.Chemin, F.Fichier);
}

bool PreparerFichierDetail(const std::string& Millesime, TFichierDetailEnCours& F) {
  const TChoixDetailCessions c = ChoixDetailCessions();
  if (c.RefusSCM) {
    KelMessageDlg::Afficher("Dans le cadre d'un dossier en SCM en RS, il n'y pas de récupération possible !",
                            mtInformation, mbOKSeul);
    return false;
  }
  F = PreparerFichierModele(c.Nom, Millesime);
  // Set after the call, because the assignment above replaces the whole of F and brings
  // Disposition back to Aucune.
  F.Disposition = c.Disposition;
  return true;
}

std::string MillesimePropose(TDateTime Fin) {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(Fin, a, m, j);
  return std::to_string(m == 12 && j > 30 ? a + 1 : a);
}

void EcrireValeurExtra(const std::string& Code, Currency Montant, const char* Libelle) {
  TKELTable& t = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  // Code and month 0 together identify the row, so the rows of the same code for other months are
  // left alone. The two key fields are set only on a new row.
  if (t.FindKey({Variant(Code), Variant(0)})) {
    KELBdd::EditerEnreg(t);
  } else {
    KELBdd::AjouterEnreg(t);
    t.FieldByName("EC_CODE").SetAsString(Code);
    t.FieldByName("EC_MOIS").SetAsInteger(0);
  }
  t.FieldByName("EC_V0").SetAsCurrency(Montant);
  if (Libelle != nullptr) t.FieldByName("EC_LIB").SetAsString(Libelle);
  KELBdd::ValiderOuAnnulerEnreg(t);
}

// Rows are emptied, not deleted, and keep their code and month, so EcrireValeurExtra can find and
// refill them. A transfer must therefore call this before it writes, or its new values would be
// blanked too. The table is read to its end and left there.
void ViderValeursExtra(const std::function<bool(const std::string&)>& Vider, bool LibelleVide) {
  TKELTable& t = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  for (t.First(); !t.Eof(); t.Next()) {
    if (!Vider(t.FieldByName("EC_CODE").AsString())) continue;
    KELBdd::EditerEnreg(t);
    t.FieldByName("EC_V0").Clear();
    if (LibelleVide)
      t.FieldByName("EC_LIB").SetAsString("");
    else
      t.FieldByName("EC_LIB").Clear();
    KELBdd::ValiderOuAnnulerEnreg(t);
  }
}

std::vector<std::string> ChampsDetail(const std::string& Ligne) { return Couper(Ligne); }

// The file is read and summed before any row is touched, so an exception while reading leaves the
// old values in place. A file with its header alone gives totals of zero, which are written like
// any others.
void TransfererTotauxCessions(const std::string& Chemin, TDispositionDetail Disposition) {
  // The fields summed into the totals, by the layout the file was written in.
  std::vector<int> champs;
  switch (Disposition) {
    case D::B: champs = {3, 4, 5, 6, 7}; break;
    case D::D: champs = {2, 4, 6, 7}; break;
    case D::C: champs = {3, 5, 7, 9}; break;
    case D::A: champs = {2, 3, 4, 5}; break;
    case D::E: champs = {4, 5, 6, 7, 8}; break;
    case D::Aucune: return;
  }
  std::vector<Currency> t(5);
  const TFichierDetail f = LireFichierDetail(Chemin);
  for (size_t l = 1; l < f.Lignes.size(); ++l) {
    const std::vector<std::string> v = Couper(f.Lignes[l]);
    for (size_t i = 0; i < champs.size(); ++i) {
      Currency m;
      const size_t n = static_cast<size_t>(champs[i]);
      // Field numbers count from 1, hence n - 1. A line that is too short, or a field that is
      // empty or not a number, adds nothing and raises no error.
      if (n <= v.size() && TryStrToCurr(KELChaine::RetirerEspaces(v[n - 1]), m)) t[i] += m;
    }
  }
  switch (Disposition) {
    case D::B:
      ViderCodes(Famille("S39E", 1, 6, 0, 7));
      EcrireExtra("S39E31", Currency(), "Cf. état 2139Bis-Détail cadre E");
      EcrireExtra("S39E33", t[0]), EcrireExtra("S39E34", t[1]), EcrireExtra("S39E35", t[2]);
      EcrireExtra("S39E36", t[3]), EcrireExtra("S39E37", t[4]);
      break;
    case D::D:
    case D::C: {
      // The number goes into the codes as two digits: layout D gives SAA0801, SAA0802, SAA0804,
      // SAB0809 and SAB0812, and layout C the same codes with 06 in place of 08.
      const int n = Disposition == D::D ? 8 : 6;
      const char* libelle = Disposition == D::D ? "Cf.état 2152-Détail cadre II" : "Cf.état 2059A-Détail...";
      EcrireExtra(Format("SAA%.2d01", n), Currency(), libelle);
      EcrireExtra(Format("SAA%.2d02", n), t[0], libelle);
      EcrireExtra(Format("SAA%.2d04", n), t[1]);
      EcrireExtra(Format("SAB%.2d09", n), t[2]);
      EcrireExtra(Format("SAB%.2d12", n), t[3]);
      break;
    }
    case D::A: {
      // The form's own lines are emptied first: a disposal of the former transfer that is gone leaves nothing.
      std::set<std::string> codes;
      for (const char* r : {"SRS578", "SRS580", "SRS584", "SRS588"})
        for (int n = 1; n <= 10; ++n) codes.insert(Format("%s%.2d", r, n));
      ViderCodes(codes);
      EcrireExtra("SRS57805", t[0], "Cf. état 2033C-Détail III");
      EcrireExtra("SRS58005", t[1]), EcrireExtra("SRS58405", t[2]), EcrireExtra("SRS58805", t[3]);
      break;
    }
    case D::E: {
      // Rows 1 to 5 and 7 make 54 codes; those starting with S35PV6 are not touched. The totals do
      // not go out in field order: the price, t[2], goes to S35PV33, while t[0] and t[1] go to
      // S35PV36 and S35PV37.
      std::set<std::string> codes = Famille("S35PV", 1, 5, 1, 9);
      for (int j = 1; j <= 9; ++j) codes.insert("S35PV7" + std::to_string(j));
      ViderCodes(codes);
      EcrireExtra("S35PV31", Currency(), "Cf. état 2035 Suite-Détail cadre II");
      EcrireExtra("S35PV36", t[0]), EcrireExtra("S35PV37", t[1]), EcrireExtra("S35PV33", t[2]);
      EcrireExtra("S35PV34", t[3]), EcrireExtra("S35PV35", t[4]);
      break;
    }
    case D::Aucune: break;
  }
}

// ---- The steps -------------------------------------------------------------------------------------------------

void TRecupCessionsDetail::Executer() {
  const size_t p = Param.find(';');
  const std::string millesime = Trim(Param.substr(0, p));
  TDateTime limite = 0;
  // The test for a missing ";" must come first: p + 1 would wrap round to 0 and the whole
  // parameter would be read as the date. A bad date stops the step before any file is prepared.
  if (p == std::string::npos || !TryStrToDate(Trim(Param.substr(p + 1)), limite))
    throw EGestion(Format("La date de la récupération des sorties \"%s\" est incorrecte !",
                          p == std::string::npos ? std::string() : Param.substr(p + 1)));
  TAttente attente;
  attente.SetTitre("Patientez...");
  attente.SurTraitement = [&](TAttente* Sender) {
    TFichierDetailEnCours f;
    if (!PreparerFichierDetail(millesime, f)) return;
    // Every disposal of the register, whatever a dialog selected before.
    TSelectionCessions selection;
    selection.DateArrete = limite;
    TMemTable t;
    ChargerSelectionCessions(selection, t);
    for (t.First(); !t.Eof(); t.Next()) {
      TCessionCalculee c;
      if (!CalculerSortie(t, limite, limite, false, c)) continue;
      const std::string ligne = LigneDetailCession(f.Disposition, c);
      // With Aucune the line is empty and is not added, so the file is written with its header
      // alone.
      if (!Trim(ligne).empty()) f.Fichier.Lignes.push_back(ligne);
      if (Sender != nullptr) Sender->SetTexte("Immobilisations N° \"" + c.Ligne.ImNum + "\"...");
    }
    EcrireFichierDetailEnCours(f);
  };
  attente.Executer();
}

void TRecupImmos2036::Executer() {
  const std::string millesime = Trim(Param.substr(0, Param.find(';')));
  if (PlanReferenceDossier() != "SCM") {
    KelMessageDlg::Afficher("Pour la récupération des données votre type de dossier doit être de type \"SCM\"",
                            mtWarning, mbOKSeul);
    return;
  }
  TAttente attente;
  attente.SetTitre("Patientez...");
  attente.SurTraitement = [&](TAttente*) {
    TFichierDetailEnCours f = PreparerFichierModele("20362_DET1-1", millesime);
    TMemTable immos;
    {
      // The null tests are needed: in SQL a null origin compared with <> 3 is not true, and the
      // asset would be lost. The rows are copied into memory, so the query can go at the end of
      // this block.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_IMMO",
          "SELECT * FROM IMMOBILISATIONS WHERE (IM_PREV IS NULL OR IM_PREV = FALSE) AND (IM_INTIT_ORIG_INT IS NULL "
          "OR (IM_INTIT_ORIG_INT <> 3 AND IM_INTIT_ORIG_INT <> 7)) ORDER BY IM_NUM");
      immos.LoadFromDataSet(*q, mtcpoStructure);
    }
    // One line per asset and distinct disposal date and price, one for an asset without disposal.
    struct TSortie2036 {
      TDateTime Date = 0;
      Currency Prix;
    };
    std::map<std::string, std::vector<TSortie2036>> sorties;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_IMMO", "SELECT IM_NUM, CE_DATE, CE_VAL_VENT, Sum(CE_DEJ_CED) AS QTE_SORTIE FROM CESSION GROUP BY "
                       "IM_NUM, CE_DATE, CE_VAL_VENT ORDER BY IM_NUM, CE_DATE");
      for (; !q->Eof(); q->Next())
        sorties[q->FieldByName("IM_NUM").AsString()].push_back(
            {q->FieldByName("CE_DATE").AsDateTime(), q->FieldByName("CE_VAL_VENT").AsCurrency()});
    }
    Currency base, ampra, dotations, prix;
    const TDateTime fin = FinExercice();
    for (immos.First(); !immos.Eof(); immos.Next()) {
      const std::string num = immos.FieldByName("IM_NUM").AsString();
      TCalculImmo calcul(num, fin, MonnaieDossier(), true, 1, true, false, false, 40);
      calcul.SetDataSet(&immos);
      calcul.Executer();
      const TListeMontants& liste = calcul.ImmoEco().Dotation;
      const Currency dotation = liste.Count() > 0 ? liste.LMontants(0) : Currency();
      std::vector<TSortie2036> lignes = sorties[num];
      if (lignes.empty()) lignes.emplace_back();
      for (const TSortie2036& s : lignes) {
        // The blank entry of an asset without disposal has a date of 0, which makes this false. A
        // disposal after fin is treated likewise: the asset keeps its line, but date and price are
        // empty and nothing is added to prix.
        const bool dansExercice = s.Date > 0 && s.Date <= fin;
        const std::string date = dansExercice ? DateDetail(s.Date) : std::string();
        const std::string vente = dansExercice ? CurrToStr(s.Prix) : std::string();
        f.Fichier.Lignes.push_back(Joindre(
            {StringReplace(immos.FieldByName("IM_LIB").AsString(), ";", "", rfReplaceAll),
             DateDetail(immos.FieldByName("IM_DATE").AsDateTime()), immos.FieldByName("IM_ECO_BASE").AsString(),
             immos.FieldByName("IM_ECO_AMPRA").AsString(), immos.FieldByName("IM_ECO_TAUX").AsString(),
             CurrToStr(dotation), date, vente}));
        base += immos.FieldByName("IM_ECO_BASE").AsCurrency();
        ampra += immos.FieldByName("IM_ECO_AMPRA").AsCurrency();
        dotations += dotation;
        if (dansExercice) prix += s.Prix;
      }
    }
    EcrireFichierDetailEnCours(f);
    // With a base total of zero the file has already been written, but the values of the form stay
    // as they were.
    if (base == Currency()) return;
    std::set<std::string> codes = {"S3622E6"};
    static const char rangs[] = "123456789ABCD";
    // This makes 10 x 13 x 8 = 1040 codes. n = 1, rank '7' and c = 1 give 36°0012271, the first
    // code written below, so the clearing must come before the writing. The last digit of the
    // amounts' codes, 3, 4, 6 or 8, is also the position of that amount in the file's line.
    for (int n = 1; n <= 10; ++n)
      for (const char* r = rangs; *r; ++r)
        for (int c = 1; c <= 8; ++c) codes.insert(Format("36°%.3d22", n) + *r + std::to_string(c));
    ViderCodes(codes);
    EcrireExtra("36°0012271", Currency(), "Cf. état 2036 - Détail cadre II");
    EcrireExtra("36°0012273", base);
    EcrireExtra("36°0012274", ampra);
    EcrireExtra("36°0012276", dotations);
    EcrireExtra("36°0012278", prix);
  };
  attente.Executer();
}

// The third step, TRecupImmosDetail, has its code in Etat2035.cpp but is registered here with the
// others.
void EnregistrerEtapesDetailImmo() {
  if (!TExecuter::EstEnregistree("TRecupCessionsDetail")) TExecuter::Enregistrer<TRecupCessionsDetail>("TRecupCessionsDetail");
  if (!TExecuter::EstEnregistree("TRecupImmos2036")) TExecuter::Enregistrer<TRecupImmos2036>("TRecupImmos2036");
  if (!TExecuter::EstEnregistree("TRecupImmosDetail")) TExecuter::Enregistrer<TRecupImmosDetail>("TRecupImmosDetail");
}

}  // namespace kel
