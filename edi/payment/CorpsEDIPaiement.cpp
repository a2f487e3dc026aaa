// The form zones of a payment declaration: the kind's key/value rows, the calculation fields of the form's
// layouts (the carried values first), then every zone of the form's mapping with a value, as SEQ, IND and
// its value segment.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELCles.h"
#include "edi/OutilsGenerationEDI.h"
#include "edi/payment/GenerationEDIPaiement.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"

namespace kel {

namespace {

// A text shorter than the prefix gives false, and an empty prefix matches every text.
bool Commence(const std::string& T, const std::string& D) { return T.compare(0, D.size(), D) == 0; }
bool Finit(const std::string& T, const std::string& F) {
  return T.size() >= F.size() && T.compare(T.size() - F.size(), F.size(), F) == 0;
}

// Never fails: an empty or unreadable text counts as zero, so callers cannot tell it from a real
// zero. The point becomes a comma before the conversion, "12.50" being read as "12,50".
Currency EnMontant(const std::string& Texte) {
  const std::string t = Trim(Texte);
  if (t.empty()) return Currency();
  Currency c;
  return TryStrToCurr(StringReplace(t, ".", ",", rfReplaceAll), c) ? c : Currency();
}

// A value as currency text: four decimals at most, decimal comma.
std::string TexteMontant(double V) {
  // 1500.5 goes "1500.5000", "1500.5", then "1500,5"; zero goes "0.0000", "0.", then "0".
  // ValeurZone's callers rely on that exact "0" to recognise a zero amount.
  std::string t = Format("%.4f", V);
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  return StringReplace(t, ".", ",", rfReplaceAll);
}

// Where a kind keeps its rows: base, table, and the code, text and value columns. These names are
// put into the SQL as they are, so they must stay literals of this code.
struct TTableKind {
  const char* Base;
  const char* Table;
  const char* Code;
  const char* Texte;
  const char* Valeur;
};

}  // namespace

// ValeurZone compares a zone's nature with this name to choose the row's text instead of its
// amount. It must therefore name the same column as the text entry of ChargerListeReg for that
// kind.
std::string TGenerationEDIPaiement::ColonneTexte(const std::string& TypGen_) {
  if (TypGen_ == "AC" || TypGen_ == "DEF") return "CFE_TEXTE";
  if (TypGen_ == "IS" || TypGen_ == "ISS") return "IB_TEXTE";
  if (TypGen_ == "RCI") return "CIB_TEXTE";
  if (TypGen_ == "TS" || TypGen_ == "TSS") return "TS_TEXTE";
  if (TypGen_ == "RCM") return "RCM_TEXTE";
  if (TypGen_ == "TGAPA" || TypGen_ == "TGAPD") return "TGAP_TEXTE";
  if (TypGen_ == "TVVI") return "TVVI_TEXTE";
  if (TypGen_ == "TIC") return "TIC_TEXTE";
  if (TypGen_ == "PIM") return "C2272_TXT";
  return std::string();
}

// Form codes carry "#" where the rows carry the replacement text: were that "2024", "#_CA" would
// be looked up as "2024_CA". Each lookup in ListeReg by a form code has to go through here.
std::string TGenerationEDIPaiement::Remplace(const std::string& Code) const {
  return StringReplace(Code, "#", CaractereRemplace, rfReplaceAll);
}

// Fills ListeReg with code, then amount text and free text. It must run before
// ChargerCalculsFormulaire, whose formulas read these rows; an unknown kind leaves the list empty
// without an error.
void TGenerationEDIPaiement::ChargerListeReg() {
  ListeReg.clear();
  TTableKind t{};
  if (TypGen == "AC") t = {"DB_D_REVISION", "CFE_1329", "CFE_CODE", "CFE_TEXTE", "CFE_VALEUR"};
  else if (TypGen == "DEF") t = {"DB_D_REVISION", "CFE_1329DEF", "CFE_CODE", "CFE_TEXTE", "CFE_VALEUR"};
  else if (TypGen == "IS" || TypGen == "ISS") t = {"DB_D_REVISION", "IS_BDX", "IB_CODE", "IB_TEXTE", "IB_VALEUR"};
  else if (TypGen == "RCI") t = {"DB_D_REVISION", "CREDIT_IMPOT_BDX", "CIB_CODE", "CIB_TEXTE", "CIB_VALEUR"};
  else if (TypGen == "TS") t = {"DB_D_REVISION", "TS_2501", "TS_2501_CODE", "TS_TEXTE", "TS_VALEUR"};
  else if (TypGen == "TSS") t = {"DB_D_REVISION", "TS_2502", "TS_2502_CODE", "TS_TEXTE", "TS_VALEUR"};
  else if (TypGen == "RCM") t = {"DB_D_COMPTA", "RCM_CERFA", "RCM_CODE", "RCM_TEXTE", "RCM_VALEUR"};
  else if (TypGen == "TGAPA" || TypGen == "TGAPD") t = {"DB_D_REVISION", "TGAP_CERFA", "TGAP_CODE", "TGAP_TEXTE", "TGAP_VALEUR"};
  else if (TypGen == "TVVI") t = {"DB_D_REVISION", "TVVI_CERFA", "TVVI_CODE", "TVVI_TEXTE", "TVVI_VALEUR"};
  else if (TypGen == "TIC") t = {"DB_D_REVISION", "TIC_CERFA", "TIC_CODE", "TIC_TEXTE", "TIC_VALEUR"};
  else if (TypGen == "PIM") t = {"DB_D_COMPTA", "CERFA_2272", "C2272_CODE", "C2272_TXT", "C2272_VAL"};
  else return;
  // Without the assistant's table every zone would read 0: the generation stops rather than file an empty form.
  if (!KELBdd::ExisteTable(t.Base, t.Table))
    throw EGestion(Format("La table \"%s\" des valeurs de la déclaration est introuvable !", t.Table));
  // The year serves TGAPA only. If DateGen is not a date it stays 0, and the prefix looked for
  // becomes "0A".
  int a = 0, m = 0, j = 0;
  TDateTime d = 0;
  if (TryStrToDate(Trim(DateGen), d)) DecodeDate(d, a, m, j);
  // The rows of the kind, chosen in code (the codes never reach the SQL).
  auto retenu = [&](const std::string& c) {
    if (TypGen == "DEF" || TypGen == "PIM") return true;
    // The underscore belongs to the suffix so that instalment 1 takes codes ending in "_1" but not
    // those ending in "_11". ISS reads the same table and takes the rows that do not begin with
    // "AIS".
    if (TypGen == "IS") return Commence(c, "AIS") && Finit(c, "_" + std::to_string(NumAc)) && c.size() > 4;
    if (TypGen == "ISS") return !Commence(c, "AIS");
    if (TypGen == "TGAPA") return Commence(c, std::to_string(a) + "A");
    // With MilEtat at 2024 the rows kept begin with "2023D", whereas TGAPA takes its year from
    // DateGen and the letter "A".
    if (TypGen == "TGAPD") return Commence(c, std::to_string(MilEtat - 1) + "D");
    if (TypGen == "TVVI") return Commence(c, std::to_string(MilEtat));
    if (TypGen == "TIC") return Commence(c, CaractereRemplace);
    return Commence(c, DateGen);
  };
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      t.Base, Format("SELECT %s, %s, %s FROM %s ORDER BY %s", t.Code, t.Valeur, t.Texte, t.Table, t.Code));
  for (; !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName(t.Code).AsString();
    if (!retenu(code)) continue;
    const TField& v = q->FieldByName(t.Valeur);
    // A null amount is kept as an empty text rather than "0", because an empty amount is what lets
    // a carried value take the place later.
    ListeReg.emplace(code, std::make_pair(v.IsNull() ? std::string() : TexteMontant(v.AsFloat()),
                                          q->FieldByName(t.Texte).AsString()));
  }
}

// Works in a strict order: gather the formulas of the layouts, compute the carried values and
// store them in ListeReg, turn the amounts still empty into "0", then compute the remaining
// fields, which may use all of these.
void TGenerationEDIPaiement::ChargerCalculsFormulaire(const std::string& Layout) {
  ListeCalcul.clear();
  FFormules.clear();
  const std::filesystem::path dossier = std::filesystem::path(RepertoireEtats) / std::to_string(MilEnCoursEtat);
  std::vector<std::string> fichiers;
  std::error_code e;
  // The error code keeps a missing or unreadable folder from throwing here; the loop just ends,
  // and an empty list is dealt with below.
  for (std::filesystem::directory_iterator i(dossier, e), fin; !e && i != fin; i.increment(e)) {
    const std::string nom = i->path().filename().string();
    if (Commence(UpperCase(nom), UpperCase(Layout)) && Finit(UpperCase(nom), ".VRE")) fichiers.push_back(i->path().string());
  }
  // A directory is listed in no guaranteed order, so sorting makes the layouts load in the same
  // order on every run.
  std::sort(fichiers.begin(), fichiers.end());
  // No layout of the form: the loader's own message ends the generation.
  if (fichiers.empty()) TFeuilleLue lue((dossier / (Layout + "1.vre")).string());
  for (const std::string& f : fichiers) {
    TFeuilleLue lue(f);
    for (int i = 1; i <= lue.composants.NbComposants(); ++i) {
      const auto* c = dynamic_cast<const TCCalcul*>(lue.composants.LComposant(i));
      // Keeps plain calculation fields that have a code; other components, dynamic calculations
      // and fields without a code give no formula.
      if (c == nullptr || dynamic_cast<const TCCalculDyna*>(c) != nullptr || c->Code().empty()) continue;
      FFormules.emplace(c->Code(), c->Regle());
    }
  }
  // The carried values first: "REPORT=<text>;<grouping>".
  for (const auto& [code, regle] : FFormules) {
    if (code.find("REPORT=") == std::string::npos) continue;
    std::string v;
    try {
      v = CalculerChamp(code);
    } catch (const std::exception&) {
      // Whatever went wrong in the calculation, the user gets an instruction instead of the
      // technical message, and the generation stops.
      throw EGestion(LayoutFormulaire() == "2571" || LayoutFormulaire() == "2572"
                         ? "Veuillez lancer l'édition de relevé de solde IS 2572 pour regénérer votre déclaration."
                         : "Erreur lors de la génération. Veuillez vérifier les données de votre déclaration.");
    }
    const std::string reste = StringReplace(code, "REPORT=", "", rfReplaceAll);
    // "REPORT=Total;#_CA" leaves "Total;#_CA", hence the text "Total" and the grouping "#_CA".
    // Without a semicolon the whole remainder is the text and the grouping is empty.
    const size_t pv = reste.find(';');
    const std::string texte = Remplace(reste.substr(0, pv));
    // The zones look their grouping up with "#" replaced: so is the carried value's.
    const std::string regroupement = pv == std::string::npos ? std::string() : Remplace(reste.substr(pv + 1));
    // An amount read from the table wins: the carried value is used only when the grouping has no
    // row or its amount is empty. The text of an existing row is left as it was.
    auto r = ListeReg.find(regroupement);
    if (r == ListeReg.end()) ListeReg.emplace(regroupement, std::make_pair(v, texte));
    else if (r->second.first.empty()) r->second.first = v;
  }
  // Must come after the carried values, since a "0" put in earlier would no longer look empty and
  // would shut them out.
  for (auto& [code, r] : ListeReg)
    if (r.first.empty()) r.first = "0";
  // A field may already have been computed as a carried value or as the operand of another one, so
  // those present in ListeCalcul are skipped.
  for (const auto& [code, regle] : FFormules)
    if (ListeCalcul.count(code) == 0) CalculerChamp(code);
}

// Recursive: an operand that is itself a field comes back through this method, with ListeCalcul,
// FFormules and FEnCours shared by all levels.
std::string TGenerationEDIPaiement::CalculerChamp(const std::string& Code) {
  // An operand "x;grouping" is the carried value of that grouping, another one a computed field.
  auto operande = [this](const std::string& Nom) -> double {
    const size_t pv = Nom.find(';');
    if (pv == std::string::npos) return EnMontant(CalculerChamp(Nom)).EnDouble();
    // For "x;#_CA" only the part after the semicolon counts. A grouping without a row is worth 0
    // rather than an error.
    const auto r = ListeReg.find(Remplace(Nom.substr(pv + 1)));
    return r == ListeReg.end() ? 0 : EnMontant(r->second.first).EnDouble();
  };
  return CalculerChampEDI(Code, ListeCalcul, FFormules, FEnCours, operande, TexteMontant);
}

// A zone without a grouping takes its value from the computed fields, under its full nature; one
// with a grouping takes it from ListeReg. A missing amount reads "0" and a missing text reads
// empty, so both count as nothing to write.
std::string TGenerationEDIPaiement::ValeurZone(const std::string& Nature, const std::string& CodeRegroupement) const {
  const std::string regroupement = Remplace(CodeRegroupement);
  if (regroupement.empty()) {
    const auto c = ListeCalcul.find(Nature);
    return c == ListeCalcul.end() ? std::string("0") : c->second;
  }
  std::string nature = Nature;
  // For kind AC, "REPORT=CFE_TEXTE" becomes "CFE_TEXTE", which is that kind's text column, so the
  // row's text is returned and not its amount.
  for (const char* p : {"REPORT=", "REPORNA="})
    if (Commence(nature, p)) nature = nature.substr(std::string(p).size());
  const bool texte = nature == ColonneTexte(TypGen);
  const auto r = ListeReg.find(regroupement);
  if (r == ListeReg.end()) return texte ? std::string() : std::string("0");
  return texte ? r->second.second : r->second.first;
}

// Tells which zones are written although their value is empty or zero. The kind is not tested: for
// another kind it is the absence of the row that gives false.
bool TGenerationEDIPaiement::ZoneTGAPForcee(const std::string& CodeZone) const {
  auto texteX = [&](const char* Code) {
    const auto r = ListeReg.find(Remplace(Code));
    return r != ListeReg.end() && Trim(r->second.second) == "X";
  };
  // The row has to exist: a missing one does not count as zero. A row with a null amount does,
  // because it was given "0" during loading.
  auto valeurZero = [&](const char* Code) {
    const auto r = ListeReg.find(Remplace(Code));
    return r != ListeReg.end() && EnMontant(r->second.first) == Currency();
  };
  static const std::pair<const char*, const char*> ParTexte[] = {
      {"UA", "#_P_LPA"},     {"UB", "#_P_MDE"},      {"UC", "#_P_EP"},       {"UO", "#_P_D"},     {"AF", "#_COCHE_E"},
      {"AQ", "#_COCHE_E"},   {"AH", "#_COCHE_GN"},   {"AR", "#_COCHE_GN"},   {"AJ", "#_COCHE_C"}, {"AS", "#_COCHE_C"}};
  static const std::pair<const char*, const char*> ParZero[] = {
      {"UQ", "#_TGAP_EXCDT"}, {"AL", "#_POURC1"}, {"BL", "#_POURC2"}, {"CL", "#_POURC3"}, {"DL", "#_POURPC"}};
  for (const auto& [z, c] : ParTexte)
    if (CodeZone == z) return texteX(c);
  for (const auto& [z, c] : ParZero)
    if (CodeZone == z) return valeurZero(c);
  // This zone goes with any of the three boxes, so one "X" among them is enough.
  if (CodeZone == "AK") return texteX("#_COCHE_C") || texteX("#_COCHE_GN") || texteX("#_COCHE_E");
  return false;
}

// The totals to pay are written even at zero, unlike the other amounts. The grouping is compared
// as the mapping holds it, before "#" is replaced, which is why 1329AC and 1329DEF need different
// codes; 2746 is recognised by its nature.
bool TGenerationEDIPaiement::EstZoneAPayer(const std::string& CodeRegroupement, const std::string& Nature,
                                           const std::string& Formulaire) {
  if (Formulaire == "1329AC") return CodeRegroupement == "#_CA" || CodeRegroupement == "#_VA";
  if (Formulaire == "1329DEF") return CodeRegroupement == "CA" || CodeRegroupement == "VA";
  if (Formulaire == "2572") return CodeRegroupement == "MT_TOT_A_PAYER";
  if (Formulaire == "2777D") return CodeRegroupement == "TOTAL_APAYER";
  if (Formulaire == "2777") return CodeRegroupement == "TOTAL_QR1" || CodeRegroupement == "TOTAL_QR2";
  if (Formulaire == "2746") return Nature == "TOT_TAXE";
  return false;
}

namespace {

// One row of the form's mapping, plus NumLigne, which is not a column but is cut out of Code.
struct TLigneZone {
  std::string Etat, Code, RegCode, Nature, Param, Controle, NumLigne;
};

std::vector<TLigneZone> LignesZones(const std::string& Layout, int32_t Millesime) {
  std::vector<TLigneZone> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_PLAQVR", Format("SELECT PT_ETAT_TDFC, PT_CODE_TDFC, REG_CODE, PT_NATURE, PT_PARAM, PT_CONTROLE FROM "
                            "PARAMETRE_TDFC WHERE PT_MILLESIME = %d",
                            Millesime));
  for (; !q->Eof(); q->Next()) {
    TLigneZone l{q->FieldByName("PT_ETAT_TDFC").AsString(), q->FieldByName("PT_CODE_TDFC").AsString(),
                 q->FieldByName("REG_CODE").AsString(),     q->FieldByName("PT_NATURE").AsString(),
                 q->FieldByName("PT_PARAM").AsString(),     q->FieldByName("PT_CONTROLE").AsString(), ""};
    // The layout is a prefix: "2573" keeps the state "2573P2" along with the form's other pages.
    if (!Commence(l.Etat, Layout)) continue;
    // The first two characters name the zone and up to three more give its table line: "BA12"
    // gives "12", while "BA" gives an empty line, meaning outside a table.
    l.NumLigne = l.Code.size() > 2 ? l.Code.substr(2, 3) : std::string();
    r.push_back(l);
  }
  // The reading order; rows alike keep the base's order.
  std::vector<size_t> ordre(r.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  // std::sort does not keep equal elements in order by itself, so the index closes the comparison.
  // Grouping by state, then by line, is also what the line numbering of GenererCorpsDeclaration
  // depends on.
  std::sort(ordre.begin(), ordre.end(), [&](size_t i, size_t j) {
    const TLigneZone &a = r[i], &b = r[j];
    return std::tie(a.Etat, a.NumLigne, a.Code, a.RegCode, a.Nature, i) < std::tie(b.Etat, b.NumLigne, b.Code, b.RegCode, b.Nature, j);
  });
  std::vector<TLigneZone> tries;
  tries.reserve(r.size());
  for (const size_t i : ordre) tries.push_back(r[i]);
  return tries;
}

}  // namespace

std::string TGenerationEDIPaiement::CodeEDIDeLibelle(const std::string& Libelle, const std::string& NomListe) {
  // Only the two lists of form 2746 are read: the table's name never comes from the data.
  if (NomListe != "TI1" && NomListe != "TI2") return std::string();
  const std::string table = "EDI_" + NomListe;
  if (!KELBdd::ExisteTable("DB_C_PLAQVR", table)) return std::string();
  // An asterisk in the label acts as a wildcard, "Autre*" being searched as "Autre%". Only the
  // first row found is used, and no match gives an empty code.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_PLAQVR", Format("SELECT EDI_CODE FROM %s WHERE EDI_LIB LIKE %s", table,
                            KELValSQLJet::Instance().Texte(StringReplace(Trim(Libelle), "*", "%", rfReplaceAll))));
  return q->Eof() ? std::string() : Trim(q->FieldByName("EDI_CODE").AsString());
}

std::string TGenerationEDIPaiement::LibelleElement(const std::string& Code) {
  // Longer codes first.
  static const std::pair<const char*, const char*> Noms[] = {
      {"3036T", "Suite 2 RS "},    {"3036B", "Suite 1 RS "},     {"3042T", "Hameau "},        {"3042B", "Complément "},
      {"4440C", "Texte ligne 5 "}, {"4440Q", "Texte ligne 4 "},  {"4440T", "Texte ligne 3 "}, {"4440B", "Texte ligne 2 "},
      {"3039", "Identifiant "},    {"3036", "Raison sociale "},  {"3042", "Num et nom voie "}, {"3164", "Ville "},
      {"3251", "Code postal "},    {"3207", "Code pays "},       {"4440", "Texte ligne 1 "}};
  for (const auto& [c, nom] : Noms)
    if (Code == c) return nom;
  // An unlisted element is shown by its code. The final space is there because the caller adds "=
  // " next: "Ville = PARIS".
  return Code + " ";
}

// Gathers the mapping rows that share one zone code into a list such as "3036=DUPONT;3164=PARIS;",
// the form the list segments take. On the way it checks that the zone is complete; an incomplete
// zone is reported but its list is still returned.
std::string TGenerationEDIPaiement::ListeElementsZone(const std::string& Etat, const std::string& CodeZone,
                                                      const std::string& Balise) {
  std::string liste;
  std::vector<std::pair<std::string, std::string>> elements;
  std::string regroupement;
  bool principalVide = true, principalRempli = false, obligatoireVide = false, autreRempli = false, principal = false;
  for (const TLigneZone& l : LignesZones(Etat, MilEnCoursEtat)) {
    if (l.Code != CodeZone) continue;
    // Kept from the first row only, to name the zone in the error lines.
    if (regroupement.empty()) regroupement = l.RegCode.empty() ? l.Nature : l.RegCode;
    const size_t pv = l.Param.find(';');
    std::string element = pv == std::string::npos ? std::string() : l.Param.substr(pv + 1);
    // "NAD;3036;x" gives "3036": only the part between the first two semicolons is the element. A
    // parameter without a semicolon gives an empty element, which an FTX zone takes as its first
    // text line.
    element = element.substr(0, element.find(';'));
    if (element.empty() && Balise == "FTX") element = "4440";
    std::string v = ValeurZone(l.Nature, l.RegCode);
    if (element == "3207" && (TypGen == "TVVI" || TypGen == "PIM")) v = CodePaysEDI(v);
    liste += element + "=" + v + ";";
    elements.emplace_back(element, v);
    const bool vide = Trim(v).empty();
    if (l.Controle == "M") {
      principal = true;
      if (vide) principalVide = true;
      else principalRempli = true;
    } else {
      if (l.Controle == "O" && vide) obligatoireVide = true;
      if (!vide) autreRempli = true;
    }
  }
  // The insertion succeeds once per state and zone, so a zone built again does not repeat its
  // errors.
  if (FZonesTestees.insert(Etat + ";" + CodeZone).second) {
    // With an "M" row, a zone left wholly empty is accepted. It is incomplete when "M" is filled
    // and an "O" row is empty, or when "M" is empty and another row is filled. Without any "M"
    // row, one empty "O" is enough.
    const bool incomplete = (obligatoireVide && !(principal && principalVide && !principalRempli && !autreRempli)) ||
                            (principal && !principalRempli && autreRempli);
    if (incomplete) {
      AjouterErreurEDI(CodeZone, Balise == "NAD" ? "La description de l'intervenant est incomplète."
                                                 : "La zone texte est mal renseignée");
      AjouterErreurEDI(CodeZone, " -> Etat : " + Etat + ", Zone : " + regroupement + " (" + CodeZone + ")");
      // The elements by their labels, in lines of 130 characters at most.
      std::string ligne = " -> Infos : ";
      bool premier = true;
      for (const auto& [code, valeur] : elements) {
        const std::string item = LibelleElement(code) + "= " + valeur;
        // The 1 counts the "|" separator: 120 characters plus an item of 9 make 130 and stay on
        // the line, an item of 10 starts a new one. A single item is never cut, however long.
        if (!premier && ligne.size() + 1 + item.size() > 130) {
          AjouterErreurEDI(CodeZone, ligne);
          ligne = std::string(12, ' ');
          premier = true;
        }
        ligne += (premier ? "" : "|") + item;
        premier = false;
      }
      AjouterErreurEDI(CodeZone, ligne);
    }
  }
  return liste;
}

// Loads the values, then writes each zone as its sequence and indicator followed by its value.
// Errors in the data are collected by AjouterErreurEDI without stopping the writing, whereas a
// missing table or a failed carried value throws. Sortie is appended to, and both counters
// continue from the caller's values.
void TGenerationEDIPaiement::GenererCorpsDeclaration(std::string& Sortie, int32_t& NbSegments, int32_t& NumeroZone) {
  ChargerListeReg();
  ChargerCalculsFormulaire(LayoutFormulaire());
  // Value segments have to go out through this helper, or NbSegments would no longer agree with
  // what was written.
  auto ecrire = [&](const std::string& S) {
    Sortie += S;
    ++NbSegments;
  };
  auto detail = [&](const TLigneZone& l) {
    AjouterErreurEDI(l.Code, " -> Etat : " + l.Etat + ", Zone : " + (l.RegCode.empty() ? l.Nature : l.RegCode) + " (" +
                                 l.Code + ")");
  };
  if (AfficheRBST_TGAP && CheckBoxRbtTGAP) {
    // The refund account of the TGAP.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_COMMUN", Format("SELECT * FROM BANQUE WHERE BQE_CODE = %d", EditBqeRbtTGAP));
    // A bank that is not found reads as empty texts, so it ends in the error lines below and not
    // in an exception.
    auto t = [&](const char* c) { return q->Eof() ? std::string() : q->FieldByName(c).AsString(); };
    std::string iban = Trim(t("BQE_IBAN"));
    // Without a stored IBAN it is worked out from the bank, branch and account numbers. If that
    // fails it is left empty, and the length check reports it.
    if (iban.empty() && !q->Eof()) {
      try {
        iban = CalculerIBAN(t("BQE_ETAB"), t("BQE_GUICHET"), t("BQE_CPT"), CalculerCleRIB(t("BQE_ETAB"), t("BQE_GUICHET"), t("BQE_CPT")));
      } catch (const std::exception&) {
        iban.clear();
      }
    }
    iban = StringReplace(iban, " ", "", rfReplaceAll);
    std::string titulaire = Trim(t("BQE_TITULAIRE"));
    if (titulaire.empty()) titulaire = NomDossierEDI();
    const std::string bic = Trim(t("BQE_SWIFT")), nom = t("BQE_LIB");
    EcrireSequenceIndicateur(Sortie, NbSegments, NumeroZone, CerfaGen, 0, "AP", "FII");
    ecrire(SegmentFII("OR", iban, titulaire, "", bic));
    // The checks come after the segment, which is written in any case. A French IBAN of 26
    // characters passes this range and is caught by the next test; an empty one is reported here
    // only.
    if (iban.size() < 15 || iban.size() > 34)
      AjouterErreurEDI("Banque", Format("Le code IBAN de la banque \"%s\" est incorrect ou ne fait pas 15 à 34 caractères.", nom), iban);
    if (iban.compare(0, 2, "FR") == 0 && iban.size() != 27)
      AjouterErreurEDI("Banque", Format("Le code IBAN de la banque \"%s\" est incorrect, il ne fait pas 27 caractères.", nom), iban);
    if (bic.empty()) AjouterErreurEDI("Banque", Format("Le code SWIFT de la banque \"%s\" n'est pas renseigné.", nom));
    else if (bic.size() != 8 && bic.size() != 11)
      AjouterErreurEDI("Banque", Format("Le code SWIFT de la banque \"%s\" est incorrect ou ne fait pas 8 ou 11 caractères.", nom), bic);
  }
  int32_t ligne = 0;
  std::string etatPrecedent, numPrecedent;
  std::set<std::string> vus;
  for (const TLigneZone& l : LignesZones(LayoutFormulaire(), MilEnCoursEtat)) {
    // Each state numbers its table lines from 1 over the lines it writes.
    if (l.Etat != etatPrecedent) {
      ligne = 0;
      numPrecedent.clear();
    }
    etatPrecedent = l.Etat;
    // A zone made of several elements has several rows but is written once. Its first row in
    // reading order stands for it, both for the emptiness test and for the choice of segment;
    // ListeElementsZone picks up the others.
    if (!vus.insert(l.Code + "|" + l.Etat).second) continue;
    const std::string valeur = ValeurZone(l.Nature, l.RegCode);
    const bool nul = Trim(valeur).empty() || valeur == "0";
    if (nul && !ZoneTGAPForcee(l.Code.substr(0, 2)) && !EstZoneAPayer(l.RegCode, l.Nature, CerfaGen)) {
      continue;
    }
    // A zone without a parameter is an amount, unless its nature is "TEXTE".
    std::string balise = "MOA", element;
    if (!Trim(l.Param).empty()) {
      const size_t pv = l.Param.find(';');
      balise = l.Param.substr(0, pv);
      // "CCI;TI1;x" gives the element "TI1". With no second semicolon the length comes out huge,
      // and substr then stops at the end of the text.
      if (pv != std::string::npos) element = l.Param.substr(pv + 1, l.Param.find(';', pv + 1) - pv - 1);
    } else if (l.Nature == "TEXTE") {
      balise = "FTX";
    }
    // Empty zones were skipped above, so this is reached only by a zone that is forced or is a
    // total to pay.
    if (l.Controle == "O" && Trim(valeur).empty()) {
      AjouterErreurEDI(l.Code, "Champ obligatoire est non-renseigné.");
      detail(l);
    }
    // Zones that were skipped never get here, so the numbers have no gaps: written lines "1", "3",
    // "3", "7" are numbered 1, 2, 2, 3. Zones outside a table get 0.
    if (l.NumLigne == "1") ligne = 1;
    else if (l.NumLigne.empty()) ligne = 0;
    else if (l.NumLigne != numPrecedent) ++ligne;
    numPrecedent = l.NumLigne;
    EcrireSequenceIndicateur(Sortie, NbSegments, NumeroZone, CerfaGen, ligne, l.Code.substr(0, 2), balise);
    if (balise == "CCI" || balise == "CAV") {
      ecrire(SegmentCCI(element, "LIS"));
      std::string v = valeur;
      // In form 2746 the values of TI1 and TI2 are labels and are exchanged for their codes. TI3
      // keeps its letter case, while all other values go out in capitals.
      if (CerfaGen == "2746" && (element == "TI1" || element == "TI2")) v = CodeEDIDeLibelle(valeur, element);
      ecrire(SegmentCAV(CerfaGen == "2746" && element == "TI3" ? v : UpperCase(v), element));
    } else if (balise == "QTY") {
      ecrire(SegmentQTY("ZZZ", valeur));
    } else if (balise == "MOA") {
      const Currency m = EnMontant(valeur);
      // TIC amounts keep their cents, and so do TGAP amounts whose nature begins with "REPORNA=";
      // the rest are rounded to the unit. So 12,40 stays 12,40 for TIC and becomes 12 for AC.
      // Element 915 is tested first and overrides this for the kinds listed.
      const bool cents = (Commence(l.Nature, "REPORNA=") && (TypGen == "TGAPA" || TypGen == "TGAPD" || TypGen == "TIC")) ||
                         TypGen == "TIC";
      if (element == "915" && (TypGen == "TGAPA" || TypGen == "TGAPD" || TypGen == "TVVI" || TypGen == "TIC"))
        ecrire(SegmentMOASansCentimes("ZZZ", "", "", m));
      else if (cents)
        ecrire(SegmentMOA("ZZZ", "", "", m.Arrondir(2), "CEN"));
      else
        ecrire(SegmentMOA("ZZZ", "", "", m.Arrondir(0)));
      // The negative amount has already been written; the error only reports it.
      if (m < Currency()) {
        AjouterErreurEDI(l.Code, "Zone comportant un montant négatif.");
        detail(l);
      }
    } else if (balise == "PCD") {
      ecrire(SegmentPCD("ZZZ", ktc4Decimales, EnMontant(valeur)));
    } else if (balise == "CUX") {
      ecrire(SegmentCUX("", valeur));
    } else if (balise == "FTX") {
      ecrire(SegmentFTXListe(ListeElementsZone(l.Etat, l.Code, balise)));
    } else if (balise == "RFF") {
      ecrire(SegmentRFF("ZZZ", valeur));
    } else if (balise == "NAD") {
      std::string liste = ListeElementsZone(l.Etat, l.Code, balise);
      // Decides whether the party carries an identifier, looking at the element codes in the list.
      // The first three cases need it at the head of the list; for 2746 the leading semicolon
      // means it has to follow another element.
      const bool identifiant = (l.Etat == "2573P2" && Commence(liste, "3039SN")) ||
                               (l.Etat == "22723" && Commence(liste, "3039SN")) || (l.Etat == "22721" && Commence(liste, "3039")) ||
                               (Commence(l.Etat, "2746") && liste.find(";3039S") != std::string::npos);
      if (identifiant) liste += "3055=107;";
      ecrire(SegmentNADListe(liste));
    } else if (balise == "FII") {
      ecrire(SegmentFIIListe(ListeElementsZone(l.Etat, l.Code, balise)));
    } else if (balise == "DTM") {
      // The value is month then year on two digits each: "0324" becomes "202403".
      if (LayoutFormulaire() == "2777C" && element == "610" && valeur.size() >= 4)
        ecrire(SegmentDTM("ZZZ", "20" + valeur.substr(2, 2) + valeur.substr(0, 2), "610"));
      else if (element == "602" || element == "801" || element == "802" || (element == "102" && CerfaGen == "2746"))
        ecrire(SegmentDTM("ZZZ", valeur, element));
      else if (Commence(element, "718"))
        ecrire(SegmentDTMListe(ListeElementsZone(l.Etat, l.Code, balise)));
      else {
        TDateTime d = 0;
        // A value that is not a date text is taken as a day number, the way an amount column holds
        // a date. An unreadable one ends up as 0.
        if (!TryStrToDate(Trim(valeur), d)) d = EnMontant(valeur).EnDouble();
        ecrire(SegmentDTM("ZZZ", "102", d));
      }
    } else {
      // A tag that none of the branches knows is written as a reference, so the sequence already
      // sent is not left without its value.
      ecrire(SegmentRFF("ZZZ", valeur));
    }
  }
  if (TypGen == "TGAPA" || TypGen == "TGAPD") {
    auto texteX = [&](const char* Code) {
      const auto r = ListeReg.find(Remplace(Code));
      return r != ListeReg.end() && Trim(r->second.second) == "X";
    };
    // Checked on the rows and not on the zones written, so it applies even when neither box
    // produced a segment. The error carries no zone code because it concerns two boxes.
    if (texteX("#_P_D_SEUIL") && !texteX("#_P_D"))
      AjouterErreurEDI("", "Si une sélection d’un établissement sous le seuil des 450 € est activée, vous devez "
                           "sélectionner la composante déchet sur la 1ère page de la déclaration ");
  }
}

}  // namespace kel
