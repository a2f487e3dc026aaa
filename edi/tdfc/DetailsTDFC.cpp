// The detail statements of the tax package: the lines the user keeps in a state's detail file (".DET"), each
// non-empty column and each computed field of a line sent as one zone numbered by its line, and the search
// of a state's files.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "booklet/FichierDetail.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_GenerationED.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/HistoriqueEDI.h"
#include "edi/ControlesEDI.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/log/EGestion.h"

namespace kel {

using namespace tdfc;

namespace {

// ChercherFichierEtat returns this text in place of a path when its search fails, so a caller
// compares the result with the constant before opening it. RechercherFichierDetail signals the
// same case with "#VIDE".
const char* const FichierNonTrouve = "Fichier non trouvé !!";
// CalculerEtatDetail hands this table name to TGenerationED, and EcrireEtatDetail then reads the
// rows back from it through Temp().
const char* const TableDetailCalcule = "TMP_EDITDFC";

// The error_code overload makes a missing or unreadable path answer false instead of throwing, so
// a search can go on to its next folder.
bool Existe(const std::string& Chemin) {
  std::error_code e;
  return std::filesystem::is_regular_file(Chemin, e);
}
std::string Chemin(const std::string& Dossier, const std::string& Nom) {
  return (std::filesystem::path(Dossier) / Nom).string();
}
// Blank and "0" both count as not filled. The test is on the text, not the number: " 0 " is
// unfilled once trimmed, while "0,00" counts as filled.
bool ValeurRemplie(const std::string& Valeur) {
  const std::string v = Trim(Valeur);
  return !v.empty() && v != "0";
}
// The ";"-separated parts of a text (an empty text has none).
std::vector<std::string> Parties(const std::string& Texte) {
  // A closing ";" yields a last empty part: "a;b;" gives "a", "b" and "". Empty parts in the
  // middle are kept as well, because callers match values to columns by position.
  std::vector<std::string> r;
  if (Texte.empty()) return r;
  size_t debut = 0;
  while (true) {
    const size_t fin = Texte.find(';', debut);
    r.push_back(Texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return r;
}
// A number as a detail line keeps it: rounded to the cent, the settings' decimal separator.
std::string TexteMonetaire(double Valeur) { return CurrToStr(Currency::DepuisDouble(Valeur)); }

}  // namespace

// Tries the names from the most to the least specific and returns the first file that exists. For
// code "2050", extension "DET" and year 2024 these are "2050-1_2024.DET", then "2050-1.DET", then
// "2050.DET". Within a name, the personal folder comes before the year's folder, and that one
// before the general folder; the dossier's own folder is tried only for the dated name.
std::string TGenerationTDFC::ChercherFichierEtat(const std::string& Code, const std::string& Extension) const {
  const std::string annee = std::to_string(Millesime);
  const std::string perso = DataModuleBDDPlaq().RepertoirePlaquettePerso();
  const std::string etatsAnnee = Chemin(RepertoireEtats, annee);
  const std::string parAnnee = Code + "-1_" + annee + "." + Extension;
  const std::string tiret = Code + "-1." + Extension;
  const std::string simple = Code + "." + Extension;
  const std::pair<std::string, std::string> Essais[] = {
      {RepDossierCompta(), parAnnee}, {perso, parAnnee},         {etatsAnnee, parAnnee},
      {perso, tiret},                 {etatsAnnee, tiret},       {RepertoireEtats, tiret},
      {perso, simple},                {etatsAnnee, simple},      {RepertoireEtats, simple}};
  // An empty folder is skipped because joining it to a name would give a relative path, looked up
  // in the current directory.
  for (const auto& [dossier, nom] : Essais)
    if (!dossier.empty() && Existe(Chemin(dossier, nom))) return Chemin(dossier, nom);
  return FichierNonTrouve;
}

// NomDetail already carries its "-1" ending. Only the dossier's own copy has the year in its name:
// "X_DET1-1" is sought there as "X_DET1-1_2024.DET", and elsewhere as "X_DET1-1.DET". The first
// hit wins, so a dossier's file hides the shared ones.
std::string TGenerationTDFC::RechercherFichierDetail(const std::string& NomDetail) const {
  const std::string annee = std::to_string(Millesime);
  const std::string perso = DataModuleBDDPlaq().RepertoirePlaquettePerso();
  const std::pair<std::string, std::string> Essais[] = {{RepDossierCompta(), NomDetail + "_" + annee + ".DET"},
                                                        {perso, NomDetail + ".DET"},
                                                        {Chemin(RepertoireEtats, annee), NomDetail + ".DET"},
                                                        {RepertoireEtats, NomDetail + ".DET"}};
  for (const auto& [dossier, nom] : Essais)
    if (!dossier.empty() && Existe(Chemin(dossier, nom))) return Chemin(dossier, nom);
  return "#VIDE";
}

// Appends to Sortie the detail files numbered 1 to 10 of one state. NbZones and NbSegments are
// running totals of the caller's message and are increased, not reset.
void TGenerationTDFC::GenererFichiersDetail(const std::string& CodeFormulaire, const std::string& NomEtat,
                                            char Repetition, int32_t Occurrence, int32_t& NbZones,
                                            int32_t& NbSegments, std::string& Sortie) {
  // For these two forms nothing is written and the counters stay as they were.
  if (CodeFormulaire == "CA20CHAAVA" || CodeFormulaire == "CA21PROAVA") return;
  const std::string nom = Remplacer(NomEtat, "#", "");
  std::vector<std::string> fichiers;
  // A missing number does not end the search: with files 1 and 3 present, both are sent, in that
  // order.
  for (int32_t i = 1; i <= 10; ++i) {
    const std::string chemin = RechercherFichierDetail(Format("%s_DET%d-1", nom, i));
    if (chemin != "#VIDE") fichiers.push_back(chemin);
  }
  // A state repeated as 'F' numbers its pages from 1, so occurrence 0 becomes 1; other occurrences
  // pass unchanged.
  const int32_t occurrence = Repetition == 'F' && Occurrence == 0 ? 1 : Occurrence;
  for (const std::string& f : fichiers) {
    std::string detail;
    // The callee takes NbSegments before NbZones, the reverse of this method's own order. Both are
    // int32_t references, so swapping them would compile and mix up the totals. It also clears its
    // output text first, which is why each file goes through a separate string.
    GenererEtatDetailModifiable(f, CodeFormulaire, detail, nullptr, NbSegments, NbZones, occurrence);
    Sortie += detail;
  }
}

// An absent code and a code with an empty value both give an empty text; ChercherLigneDetail tells
// the two apart. If a code occurs twice in the line, the first entry wins.
std::string TGenerationTDFC::ValeurLigneDetail(const std::string& Code) const {
  for (const auto& [c, v] : FInfosLigne)
    if (c == Code) return v;
  return std::string();
}

// Valeur is left untouched when the code is not found.
bool TGenerationTDFC::ChercherLigneDetail(const std::string& Code, std::string& Valeur) const {
  for (const auto& [c, v] : FInfosLigne)
    if (c == Code) {
      Valeur = v;
      return true;
    }
  return false;
}

// Called back by the evaluator for an operand it cannot convert, such as "[AB]". The name is
// sought among the current line's values, then among the computed fields, whose rule is evaluated
// by a nested evaluator using this same callback. Rules may therefore refer to one another in
// whatever order they are stored. An unknown name counts 0.
double TGenerationTDFC::EvaluateurFormuleSurErreurConversion(const std::string& Operande) {
  std::string nom = Remplacer(Remplacer(Operande, "[", ""), "]", "");
  std::string valeur;
  if (!ChercherLigneDetail(nom, valeur)) {
    const auto champ = std::find_if(FChampsDetail.begin(), FChampsDetail.end(),
                                    [&](const auto& c) { return c.first == nom; });
    if (champ == FChampsDetail.end()) return 0;
    // A field met again while it is computed (a cycle of rules) counts 0.
    if (!FChampsEnCalcul.insert(nom).second) return 0;
    double resultat = 0;
    try {
      TEvaluateur evaluateur;
      evaluateur.SetFormule(champ->second);
      evaluateur.SurErreurConversion = [this](const std::string& O) { return EvaluateurFormuleSurErreurConversion(O); };
      resultat = evaluateur.Calculer();
    } catch (...) {
      // The mark must go even on failure: left in the set, it would make this field look like a
      // cycle and count 0 in later evaluations.
      FChampsEnCalcul.erase(nom);
      throw;
    }
    FChampsEnCalcul.erase(nom);
    // The result is kept as text rounded to the cent and read back from it below, so a rule built
    // on this field uses the rounded amount. Storing it in FInfosLigne also spares a second
    // computation for the same line.
    valeur = TexteMonetaire(resultat);
    FInfosLigne.emplace_back(nom, valeur);
  }
  double n = 0;
  // A value that is not a number, such as a label typed in a column, counts 0 in the formula.
  return TryStrToFloat(Trim(valeur), n) ? n : 0;
}

// Builds the element list of one composite zone from the lines of ListePARAM sharing this state
// and zone code, taking each value from the current detail line. Two lines with elements A and B
// valued 5 and 7 give "A=5;B=7;". Along the way it gathers what the completeness check at the end
// needs, whether or not a value was filled.
std::string TGenerationTDFC::ListerZonesComposeesDetail(const std::string& CodeEtat, const std::string& CodeZone) {
  std::string liste, detailTexte, derniere, balise;
  bool maitreExiste = false, maitreRempli = false, rempli = false, manquant = false;
  for (const TLigneParametreTDFC& r : ListePARAM) {
    if (r.Etat != CodeEtat || r.Code != CodeZone) continue;
    const size_t pv = r.Param.find(';');
    // Without a ";" pv is npos and substr returns the whole parameter, so a bare tag is read
    // correctly.
    balise = r.Param.substr(0, pv);
    std::string element = pv == std::string::npos ? std::string() : r.Param.substr(pv + 1);
    std::string suffixe;
    // A quantity may carry a third part, which is written after the value: "QTY;A;B" with value 12
    // gives "A=12;B".
    if (balise == "QTY") {
      const size_t p2 = element.find(';');
      if (p2 != std::string::npos) {
        suffixe = element.substr(p2 + 1);
        element.resize(p2);
      }
    }
    // A free text with no element named is filed under 4440.
    if (balise == "FTX" && element.empty()) element = "4440";
    RegEnCours.CodeReg = r.Nature;
    const std::string valeur = ValeurLigneDetail(r.Nature);
    derniere = valeur;
    std::string nomTexte = element;
    if (ValeurRemplie(valeur)) {
      // Marking the nature here stops EcrireZoneDetail from writing the zone again when the loop
      // over the columns reaches another component of the same composite.
      FNaturesEcrites.insert(r.Nature);
      liste += element + "=" + valeur + ";" + suffixe;
      ControlerIdentifiant(element, valeur);
      // Only the name shown in the error detail is shortened; the list already holds the full
      // element name.
      if (element == "3039S" || element == "3039SN") nomTexte = "3039";
    }
    if (!detailTexte.empty()) detailTexte += "\n";
    detailTexte += Format("%s(%s) = \"%s\"", nomTexte, r.Controle, valeur);
    // A "0" counts as missing for these names and identifiers only. For other elements, such as a
    // quantity, "0" satisfies the check below although ValeurRemplie kept it out of the list.
    const bool zeroVide = valeur == "0" && (Commence(element, "3042") || Commence(element, "3039"));
    const bool vide = Trim(valeur).empty() || zeroVide;
    // "M" marks a master component, "O" one that is required once the master is given; the other
    // components are optional.
    if (r.Controle == "M") {
      maitreExiste = true;
      if (!vide) maitreRempli = true;
    } else if (!vide) {
      rempli = true;
    } else if (r.Controle == "O") {
      manquant = true;
    }
  }
  // Two cases are errors: a master is filled but an "O" component is missing, or something is
  // filled while the zone's masters are all empty. A wholly empty zone passes, and so does a zone
  // without master whatever it lacks.
  if ((manquant && maitreRempli) || (rempli && maitreExiste && !maitreRempli)) {
    const char* message = balise == "NAD"   ? "La description de l'intervenant est incomplète"
                          : balise == "QTY" ? "La zone est mal renseigné"
                                            : "La zone texte est mal renseignée";
    AjouterErreurEDI(derniere, message, tmErreur, LibellerElementsEDI(detailTexte));
  }
  return liste;
}

// Writes one zone of a detail line: its sequence segment, its identification, then its value or
// date. RegEnCours is positioned on the zone before the value is checked; for a composite,
// ListerZonesComposeesDetail then moves CodeReg on to each component.
void TGenerationTDFC::EcrireZoneDetail(const TLigneParametreTDFC& Ligne, const std::string& Valeur,
                                       const std::string& CodeFormulaire, int32_t NumeroLigne, int32_t Occurrence,
                                       int32_t& NbZones, int32_t& NbSegments, std::string& Sortie) {
  // A nature is written once per line. The set also holds the components already sent inside a
  // composite, and returning before the counters move keeps the zone numbers without gaps.
  if (!FNaturesEcrites.insert(Ligne.Nature).second) return;
  // A zone adds one to NbZones and at least three to NbSegments: SEQ, IND and the value segment
  // counted further down. For a date that makes exactly three.
  ++NbZones;
  ++NbSegments;
  Sortie += SegmentSEQ(NbZones);
  ++NbSegments;
  const size_t pv = Ligne.Param.find(';');
  const std::string balise = Ligne.Param.substr(0, pv);
  const std::string reste = pv == std::string::npos ? std::string() : Ligne.Param.substr(pv + 1);
  RegEnCours.CodeReg = Ligne.Nature;
  RegEnCours.CodeTDFCReg = Ligne.Code;
  RegEnCours.IndicePage = Occurrence;
  RegEnCours.IndiceLigne = NumeroLigne;
  // These two forms are announced under another code in the segments. Messages to the user keep
  // CodeFormulaire.
  std::string formInd = CodeFormulaire;
  if (formInd == "2072CA1") formInd = "2072SA1";
  else if (formInd == "2079CIOPP3") formInd = "2079CIOP";
  // Only the first two characters of the zone code go into IND, in capitals: "ab1" is announced as
  // "AB". The statements computed from the books pass the zone code whole.
  Sortie += SegmentIND(Millesime, Occurrence, NumeroLigne, "", formInd, UpperCase(Ligne.Code.substr(0, 2)), balise);
  ++NbSegments;
  std::string elements;
  // These tags gather several parameter lines into one segment, hence the element list. A date
  // joins them only when its element begins with 718; another tag uses just its own first element.
  if (balise == "NAD" || balise == "FTX" || balise == "QTY" || balise == "CPT" ||
      (balise == "DTM" && Commence(reste, "718"))) {
    elements = ListerZonesComposeesDetail(Ligne.Etat, Ligne.Code);
  } else {
    elements = reste.substr(0, reste.find(';'));
    // GenererEtatDetailModifiable drops unfilled columns before calling, so a column arrives empty
    // here only if TraduireValeurEDI returned an empty text for it.
    if (Ligne.Controle == "O" && Valeur.empty())
      AjouterErreurEDI(Valeur, "un Valeur obligatoire est non-renseigné", tmErreur);
  }
  if (balise != "DTM") {
    GenererSegmentValeur(Ligne.Code, Sortie, NbSegments, Valeur, balise, elements, formInd);
    return;
  }
  std::string valeur = Valeur;
  std::string format = elements;
  // Values under these three formats are not calendar dates to convert: they are checked by
  // ControlerValeurDate and sent with their own format code.
  if (format != "602" && format != "801" && format != "802") {
    TDateTime d = 0;
    const std::string v = Trim(Valeur);
    int64_t serie = 0;
    // A whole number is taken as a date serial first; a written date is tried only when that
    // reading fails.
    if (TryStrToInt64(v, serie)) d = static_cast<TDateTime>(serie);
    else if (!TryStrToDate(v, d)) {
      AjouterErreurEDI(Valeur, "La date n'est pas au bon format !", tmErreur);
      // Unlike the other checks, which record an error and go on, an unreadable date also throws
      // and so ends the writing of this state.
      throw EGestion(Format("Erreur lors de la génération EDI-TDFC: la date \"%s\" de la zone %s de l'état %s n'est pas "
                            "une date !",
                            Valeur, Ligne.Code, CodeFormulaire));
    }
    valeur = DateToStr(d);
    // A plain date is sent as year, month, day and then checked as format 102. With 718 the
    // segment is made from the composite's element list instead, and the date just read serves
    // only as a check on Valeur.
    if (!Commence(format, "718")) {
      Sortie += SegmentDTM("", "SSAAMMJJ", d);
      format = "102";
    } else {
      Sortie += SegmentDTMListe(elements);
      valeur = elements;
      format = "718";
    }
  } else {
    ControlerValeurDate(valeur, format);
    Sortie += SegmentDTM("", valeur, format);
  }
  const std::string m = ControlerFormatDate(valeur, format);
  if (!m.empty()) AjouterErreurEDI(valeur, m, tmErreur);
}

// Writes one detail file as zones. It finds the file and the state's parameters, prepares the
// computed fields, reads the columns from the header line, then for each line sends the filled
// columns followed by the computed fields. Sortie is replaced, while both counters are increased.
// FInfosLigne, FNaturesEcrites and FChampsDetail are working state shared with the helpers and the
// evaluator callback, so calls must not overlap.
void TGenerationTDFC::GenererEtatDetailModifiable(const std::string& FichierDetail, const std::string& CodeFormulaire,
                                                  std::string& Sortie, TStringList* Zones, int32_t& NbSegments,
                                                  int32_t& NbZones, int32_t Occurrence) {
  Sortie.clear();
  const std::string fichier = FichierDetail.empty() ? ChercherFichierEtat(CodeFormulaire, "DET") : FichierDetail;
  std::string codeEtat = CodeFormulaire;
  int32_t indiceFichier = 0;
  if (!FichierDetail.empty()) {
    const std::string nom = std::filesystem::path(FichierDetail).filename().string();
    // The state is named by the file, up to the first "-": "X_DET1-1_2024.DET" belongs to state
    // "X_DET1".
    codeEtat = nom.substr(0, nom.find('-'));
  }
  {
    const std::string nom = std::filesystem::path(fichier).filename().string();
    const size_t deg = nom.find(Degre);
    // Up to three characters after the degree mark are the file's index. With D standing for the
    // mark, "XD012-1.DET" gives index 12 and state "X#", the form under which the parameters are
    // looked up. An index that is not a number counts 0, but is still replaced by "#".
    if (deg != std::string::npos) {
      const std::string indice = nom.substr(deg + Degre.size(), 3);
      int32_t n = 0;
      indiceFichier = TryStrToInt(indice, n) ? n : 0;
      codeEtat = Remplacer(codeEtat, Degre + indice, "#");
    }
  }
  RegEnCours.CodeEtat = codeEtat;
  const auto premier =
      std::find_if(ListePARAM.begin(), ListePARAM.end(), [&](const TLigneParametreTDFC& l) { return l.Etat == codeEtat; });
  // A state without parameters ends here with an empty output and no error, even if its file is
  // missing. The exception for a missing file concerns states that do have parameters.
  if (premier == ListePARAM.end()) return;
  // Relies on the lines of one state being contiguous in ListePARAM, since the scan stops at the
  // first other state. The pointers returned and premier point into that list, so it must not be
  // resized while they are in use.
  auto natureDeLEtat = [&](const std::string& Nature) -> const TLigneParametreTDFC* {
    for (auto r = premier; r != ListePARAM.end() && r->Etat == codeEtat; ++r)
      if (r->Nature == Nature) return &*r;
    return nullptr;
  };

  // The layout's computed fields kept for transmission, their references to one another made [code].
  FChampsDetail.clear();
  {
    TStringList formules, listes;
    // A state without layout has no computed field.
    const std::string layout = ChercherFichierEtat(codeEtat, "VRE");
    // The sentinel has to be tested before the layout is read, as it is not a path.
    if (layout != FichierNonTrouve) ListerChampsCalcules(layout, formules, 0, 0, listes);
    for (const std::string& f : formules) {
      const size_t pv = f.find(';');
      // Each entry reads as a prefixed code, ";", then the rule. With C standing for the prefix,
      // "CT;R0[CA]+R0[CB]" becomes field "T" with rule "[A]+[B]". The names then match the column
      // codes that the evaluator callback looks up once it has removed the brackets.
      const std::string code = f.substr(Cc.size(), pv == std::string::npos ? std::string::npos : pv - Cc.size());
      // A computed field with no parameter line in this state has no zone to go to and is left
      // out, so a rule referring to it finds 0.
      if (!natureDeLEtat(code)) continue;
      FChampsDetail.emplace_back(code, pv == std::string::npos ? std::string() : Remplacer(f.substr(pv + 1), "R0[" + Cc, "["));
    }
  }

  if (fichier == FichierNonTrouve)
    throw EGestion(Format("Erreur lors de la génération EDI-TDFC: le fichier de détail de l'état %s est introuvable "
                          "(%s) !",
                          codeEtat, FichierNonTrouve));
  const TFichierDetail lu = LireFichierDetail(fichier);
  std::vector<std::pair<std::string, std::string>> colonnes;  // code, code list
  if (!lu.Lignes.empty()) {
    // The column descriptors lie between the first "#" and the first "|" of the header line. "#1)
    // AB !@$L1$;2) -CD;|" gives column AB with code list L1 and column CD with none.
    std::string entete = lu.Lignes[0].substr(0, lu.Lignes[0].find('|'));
    const size_t diese = entete.find('#');
    if (diese != std::string::npos) entete = entete.substr(diese + 1);
    std::vector<std::string> descripteurs = Parties(entete);
    // Only the empty part left by the closing ";" is dropped. An empty descriptor in the middle
    // must stay, or the later columns would be paired with the wrong values.
    if (!descripteurs.empty() && Trim(descripteurs.back()).empty()) descripteurs.pop_back();
    for (const std::string& d : descripteurs) {
      const size_t par = d.find(')');
      const std::string reste = Trim(par == std::string::npos ? d : d.substr(par + 1));
      std::string code = reste.substr(0, reste.find(' '));
      if (Commence(code, "-")) code.erase(0, 1);
      std::string liste;
      // The code list is the text between the first two "$", read only when "!@" is present; with
      // a single "$" the column has no list.
      if (Contient(reste, "!@")) {
        const size_t d1 = reste.find('$');
        const size_t d2 = d1 == std::string::npos ? std::string::npos : reste.find('$', d1 + 1);
        if (d2 != std::string::npos) liste = reste.substr(d1 + 1, d2 - d1 - 1);
      }
      colonnes.emplace_back(code, liste);
    }
  }

  // Without a Zones list the flag starts true, so neither the export nor RetirerEtatNeant takes
  // place.
  bool exporte = Zones == nullptr;
  // Runs once per file, at the first filled column or computed field. It lists the state's
  // parameter zones as "zone;form;index", not just those that get a value, and the argument of
  // that first call decides whether RetirerEtatNeant is called.
  auto exporter = [&](bool RetirerNeant) {
    if (exporte) return;
    exporte = true;
    for (auto r = premier; r != ListePARAM.end() && r->Etat == codeEtat; ++r)
      Zones->push_back(r->Code + ";" + CodeFormulaire + ";" + std::to_string(indiceFichier));
    if (RetirerNeant) RetirerEtatNeant(CodeFormulaire);
  };
  for (size_t i = 1; i < lu.Lignes.size(); ++i) {
    const int32_t numero = static_cast<int32_t>(i);
    const std::vector<std::string> valeurs = Parties(lu.Lignes[i]);
    // Both are emptied for each line: otherwise formulas would read the previous line's values,
    // and zones already sent for it would be skipped.
    FInfosLigne.clear();
    FNaturesEcrites.clear();
    for (size_t c = 0; c < colonnes.size(); ++c) {
      // A line shorter than the header has its last columns read as empty.
      std::string valeur = c < valeurs.size() ? valeurs[c] : std::string();
      if (!ValeurRemplie(valeur)) continue;
      if (!colonnes[c].second.empty())
        valeur = TraduireValeurEDI(colonnes[c].second, valeur, colonnes[c].first, CodeFormulaire);
      FInfosLigne.emplace_back(colonnes[c].first, valeur);
    }
    // Zones written from InfosLigne as it stands (the computed fields are added after the columns).
    const size_t nbColonnes = FInfosLigne.size();
    for (size_t k = 0; k < nbColonnes; ++k) {
      exporter(true);
      // The pair is copied rather than referenced, so it would survive a change to FInfosLigne.
      const auto [code, valeur] = FInfosLigne[k];
      if (const TLigneParametreTDFC* r = natureDeLEtat(code))
        EcrireZoneDetail(*r, valeur, CodeFormulaire, numero, Occurrence, NbZones, NbSegments, Sortie);
    }
    for (const auto& [code, regle] : FChampsDetail) {
      exporter(false);
      const TLigneParametreTDFC* r = natureDeLEtat(code);
      if (!r) continue;
      TEvaluateur evaluateur;
      evaluateur.SetFormule(regle);
      evaluateur.SurErreurConversion = [this](const std::string& O) { return EvaluateurFormuleSurErreurConversion(O); };
      // Evaluated afresh even if the callback has already stored this field while computing
      // another one. The entry then added below is a duplicate, and lookups keep to the first.
      const std::string valeur = TexteMonetaire(evaluateur.Calculer());
      // A zero result is not sent, but it is still recorded so that later rules find it.
      if (valeur != "0") EcrireZoneDetail(*r, valeur, CodeFormulaire, numero, Occurrence, NbZones, NbSegments, Sortie);
      FInfosLigne.emplace_back(code, valeur);
    }
  }
  FChampsDetail.clear();
  FInfosLigne.clear();
}

}  // namespace kel

// ---- Detail statements computed from the books --------------------------------------------------------------------

namespace kel {

using namespace tdfc;

// Fills the temporary table with the state's regroupings for EcrireEtatDetail to read. Whatever
// exception occurs is turned into false, and GenererEtatDetail tells the user.
bool TGenerationTDFC::CalculerEtatDetail(const std::string& CodeEtat) {
  try {
    // The engine is created once and reused. ed only receives its address, so GenerationES must
    // outlive the call to Executer.
    if (!GenerationES) CreerGenerationES(false);
    TGenerationED ed(TableDetailCalcule);
    ed.SetGenerationES(GenerationES.get());
    // State DG04 is computed over two years, the others over one.
    ed.FNbAnnees = CodeEtat == "DG04" ? 2 : 1;
    // The 2025 chart's table when the dossier is under it and that table holds the state.
    std::string table = "ETAT_REGROUPEMENT";
    if (DossierSousNPC() && KELBdd::ExisteTable("DB_C_PLAQVR", "ETAT_REGROUPEMENT_NPC")) {
      // The query only asks whether the state exists in that table; with no row, the ordinary
      // table is used.
      std::unique_ptr<TKELQuery> npc = KELBdd::CreerRequete(
          "DB_C_PLAQVR", Format("SELECT REG_CODE FROM ETAT_REGROUPEMENT_NPC WHERE ETA_CODE = %s", Litteraux().Texte(CodeEtat)));
      if (!npc->Eof()) table = "ETAT_REGROUPEMENT_NPC";
    }
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_PLAQVR", Format("SELECT REG_CODE, ER_NIVEAU FROM %s WHERE ETA_CODE = %s ORDER BY ER_ORDRE", table,
                     Litteraux().Texte(CodeEtat)));
    ed.FListeRegroup.clear();
    // Only level 2 regroupings are computed, in ER_ORDRE order, each passed as "2;;" and its code.
    for (; !q->Eof(); q->Next())
      if (Trim(q->FieldByName("ER_NIVEAU").AsString()) == "2")
        ed.FListeRegroup.push_back("2;;" + q->FieldByName("REG_CODE").AsString());
    ed.Executer();
    return true;
  } catch (...) {
    return false;
  }
}

// Counterpart of ListerZonesComposeesDetail for a row of the temporary table, where the nature is
// the column name. CompositesEcrits belongs to the row: once a zone is in it, EcrireEtatDetail
// skips the zone's other natures.
std::string TGenerationTDFC::ListerZonesComposeesTable(const std::string& CodeFormulaire, const std::string& CodeZone,
                                                       TKELQuery& Ligne, std::set<std::string>& CompositesEcrits) {
  std::string liste, detailTexte, derniere, balise, pays, siret, siren, spi;
  bool maitreExiste = false, maitreRempli = false, rempli = false, manquant = false;
  auto r = std::find_if(ListePARAM.begin(), ListePARAM.end(),
                        [&](const TLigneParametreTDFC& l) { return l.Etat == CodeFormulaire && l.Code == CodeZone; });
  // Here the lines of a zone must follow one another in ListePARAM, as the loop stops at the first
  // different one. The detail-file version scans the whole list instead.
  for (; r != ListePARAM.end() && r->Etat == CodeFormulaire && r->Code == CodeZone; ++r) {
    const size_t pv = r->Param.find(';');
    balise = r->Param.substr(0, pv);
    std::string element = pv == std::string::npos ? std::string() : r->Param.substr(pv + 1);
    if (balise == "FTX" && element.empty()) element = "4440";
    RegEnCours.CodeReg = r->RegCode.empty() ? r->Nature : r->RegCode;
    RegEnCours.CodeTDFCReg = CodeZone;
    const std::string valeur = Ligne.FieldByName(r->Nature).AsString();
    derniere = valeur;
    if (ValeurRemplie(valeur)) {
      std::string nom = element;
      if (element == "3039S" || element == "3039SN" || element == "3039SPI") {
        (element == "3039S" ? siret : element == "3039SN" ? siren : spi) = valeur;
        nom = "3039";
      }
      liste += nom + "=" + valeur + ";";
      if (element == "3207") pays = valeur;
    }
    if (!detailTexte.empty()) detailTexte += "\n";
    detailTexte += Format("%s(%s) = \"%s\"", element, r->Controle, ValeurRemplie(valeur) ? valeur : std::string());
    const bool zeroVide = valeur == "0" && (element == "3042" || Commence(element, "3039") || Commence(element, "6060"));
    const bool vide = Trim(valeur).empty() || zeroVide;
    if (r->Controle == "M") {
      maitreExiste = true;
      if (!vide) maitreRempli = true;
    } else if (!vide) {
      rempli = true;
    } else if (r->Controle == "O") {
      manquant = true;
    }
  }
  // The insertion stands first in the condition so that the zone is marked even when it has no
  // error. Tested second, a valid composite would be written again for each of its filled natures.
  if (CompositesEcrits.insert(CodeFormulaire + ";" + CodeZone).second &&
      ((manquant && maitreRempli) || (rempli && maitreExiste && !maitreRempli))) {
    if (balise == "NAD")
      AjouterErreurEDI(derniere, "La description de l'intervenant est incomplète",
                       CodePaysFrance(pays, 0) ? tmErreur : tmAvertissement, LibellerElementsEDI(detailTexte));
    else
      AjouterErreurEDI(derniere, "La zone texte est mal renseignée", tmErreur, LibellerElementsEDI(detailTexte));
  }
  if (CodePaysFrance(pays, 0)) {
    if (!siret.empty()) ControlerIdentifiant("3039S", siret);
    if (!siren.empty()) ControlerIdentifiant("3039SN", siren);
    if (!spi.empty()) ControlerIdentifiant("3039SPI", spi);
  }
  return liste;
}

// Writes the rows of the temporary table, taking the zones from the parameters of the form for the
// current year. CalculerEtatDetail must have filled the table first.
void TGenerationTDFC::EcrireEtatDetail(const std::string& CodeFormulaire, int32_t& NbZones, std::string& Sortie,
                                       int32_t& NbSegments) {
  struct TCorrespondance {
    std::string Nature, Zone, Param;
  };
  std::vector<TCorrespondance> correspondances;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_PLAQVR", Format("SELECT PT_NATURE, PT_CODE_TDFC, PT_PARAM FROM PARAMETRE_TDFC WHERE PT_ETAT_TDFC = %s AND "
                              "PT_MILLESIME = %d",
                              Litteraux().Texte(CodeFormulaire), Millesime));
    for (; !q->Eof(); q->Next())
      correspondances.push_back({q->FieldByName("PT_NATURE").AsString(), q->FieldByName("PT_CODE_TDFC").AsString(),
                                 q->FieldByName("PT_PARAM").AsString()});
  }
  // In the order of their lines "<nature>=<zone>;<parameters>".
  std::sort(correspondances.begin(), correspondances.end(), [](const TCorrespondance& a, const TCorrespondance& b) {
    // This order settles the order of the zones in each line, and therefore their SEQ numbers.
    return a.Nature + "=" + a.Zone + ";" + a.Param < b.Nature + "=" + b.Zone + ";" + b.Param;
  });
  std::unique_ptr<TKELQuery> ligne = KELBdd::CreerRequete(Temp(), Format("SELECT * FROM %s", TableDetailCalcule));
  int32_t numero = 1;
  for (; !ligne->Eof(); ligne->Next()) {
    // A new set for each row: a composite is written once per row, not once per state.
    std::set<std::string> composites;
    bool ecrite = false;
    for (const TCorrespondance& c : correspondances) {
      const size_t pv = c.Param.find(';');
      const std::string balise = c.Param.substr(0, pv);
      const std::string description = pv == std::string::npos ? std::string() : c.Param.substr(pv + 1);
      if (composites.count(CodeFormulaire + ";" + c.Zone)) continue;
      const std::string valeur = ligne->FieldByName(c.Nature).AsString();
      RegEnCours.CodeTDFCReg = c.Zone;
      RegEnCours.IndicePage = 0;
      RegEnCours.IndiceLigne = numero;
      // An empty or zero nature does not start a zone. A composite is thus triggered by its first
      // filled component and then covers the others.
      if (valeur == "0" || valeur.empty()) continue;
      std::string elements = description;
      // A quantity is composite only if its parameter describes elements; a bare "QTY" is written
      // as a simple value.
      if (balise == "NAD" || balise == "FTX" || balise == "CPT" || (balise == "QTY" && !description.empty()) ||
          (balise == "DTM" && Commence(description, "718")))
        elements = ListerZonesComposeesTable(CodeFormulaire, c.Zone, *ligne, composites);
      ++NbZones;
      ++NbSegments;
      Sortie += SegmentSEQ(NbZones);
      ++NbSegments;
      Sortie += SegmentIND(Millesime, 0, numero, "", UpperCase(CodeFormulaire), c.Zone, balise);
      ++NbSegments;
      GenererSegmentValeur(c.Zone, Sortie, NbSegments, valeur, balise, elements, CodeFormulaire);
      ecrite = true;
    }
    if (ecrite) ++numero;
  }
}

// Computes, then writes. On failure Sortie is empty, the counters are unchanged, and the false
// returned makes EcrireEtatsLibres clear Ok.
bool TGenerationTDFC::GenererEtatDetail(const std::string& CodeEtat, const std::string& CodeFormulaire,
                                        std::string& Sortie, int32_t& NbSegments, int32_t& NbZones) {
  Sortie.clear();
  if (!CalculerEtatDetail(CodeEtat)) {
    KelMessageDlg::Afficher("Arrêt de la génération des états EDI-TDFC !", mtWarning, mbOKSeul);
    return false;
  }
  if (SurTexteAttente) SurTexteAttente(Format("Patientez génération de l'état %s...", CodeFormulaire));
  EcrireEtatDetail(CodeFormulaire, NbZones, Sortie, NbSegments);
  return true;
}

}  // namespace kel
