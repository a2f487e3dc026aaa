// TKELDAL: the statements generated from a dataset and the literals of its values, and the loading steps
// every engine takes the same way (the partial-loading keys, detail tables, the flags around read rows).
//
// Generated statements begin with a lower-case letter ("sELECT", "iNSERT", "uPDATE", "dELETE"): the engines
// and their traces recognise the layer's own statements by it. Column names in key conditions are written
// as they are; every other generated name goes through NomTableMotReserve / NomChampMotReserve. Values go
// through ValeurChamp, which applies the structure file's NULL rules before the dialect's literal.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

#include "data/TKELDAL.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/engines/KELAdaptationSQL.h"
#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

const char* const SeparateurValeurs = "\xC2\xA3\xC2\xA4";  // "£¤": the values of one row's key

using dal::Decouper;

bool EstNombre(TFieldType type) {
  switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftLargeint:
    case ftAutoInc: return true;
    default: return false;
  }
}

bool EstTexte(TFieldType type) {
  return type == ftString || type == ftWideString || type == ftMemo || type == ftWideMemo;
}

// A text in MySQL's escaped form, between single quotes (the dialect's own escaping).
std::string TexteMySQL(const std::string& texte) { return "'" + Jet2MySQL::EchapperTexte(texte) + "'"; }

// The Jet literal of a value given as text. The platform writes Booleans "True"/"False"; the French words
// and 0/1 are read as well. Wide strings are texts, amounts are reals.
std::string LitteralJet(const std::string& Valeur, TFieldType Type) {
  const KELValSQL& jet = KELValSQLJet::Instance();
  switch (Type) {
    case ftBoolean: {
      const std::string t = UpperCase(Trim(Valeur));
      return jet.Booleen(!(t.empty() || t == "0" || t == "FALSE" || t == "FAUX"));
    }
    case ftWideString: return jet.Valeur(Valeur, ftString);
    case ftCurrency:
    case ftBCD: return jet.Valeur(Valeur, ftFloat);
    default: return jet.Valeur(Valeur, Type);
  }
}

// The number read from a text written with either decimal mark.
std::string AvecSeparateurDecimal(const std::string& texte) {
  std::string r = texte;
  const char separateur = FormatSettings().DecimalSeparator;
  for (char& c : r) {
    if (c == '.' || c == ',') c = separateur;
  }
  return r;
}

std::string TexteVariant(const Variant& Valeur) { return KELVariant::ConvertirEnChaine(Valeur); }

}  // namespace

// ---- Values ----------------------------------------------------------------------------------------------

std::string TKELDAL::SansBlancsFinaux(const std::string& Texte) {
  size_t fin = Texte.size();
  while (fin > 0 && static_cast<unsigned char>(Texte[fin - 1]) <= ' ') --fin;
  return Texte.substr(0, fin);
}

void TKELDAL::AttribuerValeurChamp(TField& Champ, const std::string& Valeur) {
  if (UpperCase(Valeur) == "NULL") {
    Champ.Clear();
    return;
  }
  const std::string majuscules = UpperCase(Valeur);
  switch (Champ.DataType()) {
    case ftString:
    case ftWideString: {
      const auto* dataSet = dynamic_cast<const TKELDataSet*>(Champ.DataSet());
      const bool garderBlancs =
          dataSet != nullptr && (dataSet->IgnorerTrimRightSurChamp(Champ.FieldName()) || dataSet->IgnorerTrimRight());
      if (Champ.Size() > 1 && Valeur != " " && !garderBlancs) Champ.SetAsString(SansBlancsFinaux(Valeur));
      else Champ.SetAsString(Valeur);
      break;
    }
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc: {
      int32_t entier = 0;
      if (!TryStrToInt(Valeur, entier)) entier = (majuscules == "TRUE" || majuscules == "VRAI") ? 1 : 0;
      Champ.SetAsInteger(entier);
      break;
    }
    case ftBoolean: Champ.SetAsBoolean(!(majuscules == "0" || majuscules == "FALSE" || majuscules == "FAUX")); break;
    case ftFloat: Champ.SetAsFloat(Trim(Valeur).empty() ? 0 : StrToFloat(AvecSeparateurDecimal(Valeur))); break;
    case ftCurrency:
      Champ.SetAsCurrency(Trim(Valeur).empty() ? Currency() : StrToCurr(AvecSeparateurDecimal(Valeur)));
      break;
    case ftBCD: Champ.SetAsFloat(Trim(Valeur).empty() ? 0 : StrToFloat(Valeur)); break;
    case ftDate:
    case ftDateTime:
      if (Trim(Valeur).empty()) Champ.Clear();
      else Champ.SetAsDateTime(StrToDateTime(Valeur));
      break;
    case ftBlob:
    case ftMemo:
    case ftWideMemo: Champ.SetAsString(Valeur); break;
    case ftLargeint: Champ.SetAsLargeInt(Trim(Valeur).empty() ? 0 : StrToInt64(Trim(Valeur))); break;
    default: throw TKELDALException::CreateFmt("Champ: \"%s\". Type de champ inexistant !", Champ.FieldName());
  }
}

std::string TKELDAL::ValeurChamp(TField& F, const std::string& Valeur, bool GererCaractereEchap) {
  auto* dataSet = dynamic_cast<TKELDataSet*>(F.DataSet());
  const std::string table = dataSet != nullptr ? dataSet->NomTable(false) : std::string();
  TKELDataBase* base = dataSet != nullptr ? dataSet->DataBase() : nullptr;
  if (base == nullptr) base = FKELDataBaseReliee;

  if (Valeur.empty() && (base == nullptr || !base->ChampClePrimaire(table, F.FieldName()))) {
    if ((F.IsNull() && F.DefaultExpression() == "NULL") ||
        (base != nullptr && !base->ChaineVideAutorisee(table, F.FieldName()))) {
      return "null";
    }
  }
  if (Valeur == "null") return "null";
  // An empty number has no literal: the column gets no value rather than the write failing.
  if (Valeur.empty() && EstNombre(F.DataType()) && (base == nullptr || !base->ChampClePrimaire(table, F.FieldName())))
    return "null";
  if (F.DataType() == ftDate || F.DataType() == ftDateTime) {
    if (Valeur.empty()) return "null";
    const TDateTime dateHeure = StrToDateTime(Valeur);
    int annee = 0, mois = 0, jour = 0;
    if (static_cast<int64_t>(dateHeure) != 0) DecodeDate(dateHeure, annee, mois, jour);
    return FormaterDateHeure(static_cast<uint16_t>(annee), static_cast<uint16_t>(mois), static_cast<uint16_t>(jour),
                             dateHeure);
  }
  // An engine without the escape translation has a session that reads backslashes as characters (see
  // TMySQLDatabase::SetSessionSansEchappement): its texts keep the Jet form, quotes doubled.
  if (EstMoteurMySQL() && EstTexte(F.DataType()) && GererCaractereEchap && FGestionCaractereEchappement)
    return TexteMySQL(Valeur);
  if (EstTexte(F.DataType())) return LitteralTexteColonne(Valeur, LitteralJet(Valeur, F.DataType()));
  return LitteralJet(Valeur, F.DataType());
}

std::string TKELDAL::LitteralTexteColonne(const std::string&, const std::string& Litteral) const { return Litteral; }

std::string TKELDAL::RecupererValeurChamp(TField& F, bool GererCaractereEchap) {
  // A date's literal made from its parts, as the field's text read back gives them when the layouts are the
  // default ones (every part written, the year in four digits), without writing and reading that text.
  if ((F.DataType() == ftDate || F.DataType() == ftDateTime) && !F.IsNull()) {
    const TFormatSettings& reglages = FormatSettings();
    if (reglages.ShortDateFormat == "dd/mm/yyyy" && reglages.LongTimeFormat == "hh:nn:ss") {
      const TDateTime valeur = F.AsDateTime();
      int a = 0, mo = 0, j = 0, h = 0, mi = 0, s = 0, ms = 0;
      DecodeDate(valeur, a, mo, j);
      // A date field's text has no time.
      if (F.DataType() == ftDateTime) DecodeTime(valeur, h, mi, s, ms);
      TDateTime date = 0, heure = 0;
      if (valeur >= 1 && a <= 9999 && TryEncodeDate(a, mo, j, date) && TryEncodeTime(h, mi, s, 0, heure))
        return FormaterDateHeure(static_cast<uint16_t>(a), static_cast<uint16_t>(mo), static_cast<uint16_t>(j),
                                 date + heure);
    }
  }
  return ValeurChamp(F, F.AsString(), GererCaractereEchap);
}

std::string TKELDAL::ValeurVariant(TField& F, const Variant& Valeur, bool GererCaractereEchap) {
  return ValeurChamp(F, Valeur.EstNull() ? std::string("null") : TexteVariant(Valeur), GererCaractereEchap);
}

// ---- Statements ------------------------------------------------------------------------------------------

std::string TKELDAL::ConstruireRequeteSelect(TKELDataSet& DataSet, const std::string& ChampsARemplir, bool Adapter) {
  std::string champs = ChampsARemplir;
  if (champs.empty()) {
    TStringList noms;
    for (const auto& champ : DataSet.Fields()) {
      if (champ->FieldKind() != fkData) continue;
      const std::string& nom = champ->FieldName();
      noms.push_back(nom.find('-') != std::string::npos ? "`" + nom + "`" : nom);
    }
    champs = noms.empty() ? "*" : dal::Assembler(noms, ",");
  }
  std::string requete = Format("sELECT %s FROM %s", champs, NomTableMotReserve(DataSet.NomTable(false)));
  if (Adapter) AdapterRequeteGeneree(requete);
  return requete;
}

std::string TKELDAL::ConstruireRequeteDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                                             const TValeursChamps& ValeursCle) {
  const TStringList colonnes = Decouper(ChampsCle, ";");
  TStringList conditions;
  for (size_t i = 0; i < colonnes.size(); ++i) {
    const std::string texte = i < ValeursCle.size() ? TexteVariant(ValeursCle[i]) : std::string();
    conditions.push_back(
        Format("%s = %s", colonnes[i], ValeurChamp(DataSet.FieldByName(colonnes[i]), texte, true)));
  }
  std::string requete =
      Format("%s WHERE %s", ConstruireRequeteSelect(DataSet, "", false), dal::Assembler(conditions, " AND "));
  AdapterRequeteGeneree(requete);
  return requete;
}

std::string TKELDAL::ConstruireRequeteRecuperation(TKELDataSet& DataSet, const std::string& ChampsClePrimaire,
                                                   const TStringList& ValeurClesPrimaires) {
  const TStringList colonnes = Decouper(ChampsClePrimaire, ";");
  std::string condition;
  if (ChampsClePrimaire.find(';') != std::string::npos) {
    TStringList groupes;
    for (const std::string& entree : ValeurClesPrimaires) {
      const TStringList valeurs = Decouper(entree, SeparateurValeurs);
      TStringList conditions;
      for (size_t i = 0; i < colonnes.size(); ++i) {
        const std::string valeur = i < valeurs.size() ? valeurs[i] : std::string();
        conditions.push_back(colonnes[i] + "=" + ValeurChamp(DataSet.FieldByName(colonnes[i]), valeur, true));
      }
      groupes.push_back("(" + dal::Assembler(conditions, " AND ") + ")");
    }
    condition = dal::Assembler(groupes, " OR ");
  } else {
    TField& champ = DataSet.FieldByName(ChampsClePrimaire);
    TStringList litteraux;
    for (const std::string& entree : ValeurClesPrimaires) {
      std::string reste = entree;
      litteraux.push_back(ValeurChamp(champ, KELChaine::ExtraireEltSyntaxical(reste, SeparateurValeurs), true));
    }
    condition = Format("%s IN (%s)", ChampsClePrimaire, dal::Assembler(litteraux, ","));
  }
  std::string requete = Format("%s WHERE %s", ConstruireRequeteSelect(DataSet, "", false), condition);
  AdapterRequeteGeneree(requete);
  return requete;
}

std::string TKELDAL::NomParametreReference(const std::string& Champ, int32_t Groupe) const {
  return Champ + std::to_string(Groupe);
}

std::string TKELDAL::ConstruireRequeteReference(TKELDataSet& DataSet, const std::string& ChampsClePrimaire) {
  // Every opening of a table in partial loading makes its SELECT of NbEnregLecture() groups, the same for the
  // same columns, key and engine class: made once, while at most a few hundred are kept.
  static std::mutex verrou;
  static std::unordered_map<std::string, std::string> faites;
  const std::string select = ConstruireRequeteSelect(DataSet, "", false);
  std::string cle;
  if (AdaptationSansEtat()) {
    cle = std::string(typeid(*this).name()) + '\x1F' + std::to_string(NbEnregLecture()) + '\x1F' + ChampsClePrimaire +
          '\x1F' + select;
    std::lock_guard<std::mutex> garde(verrou);
    if (const auto it = faites.find(cle); it != faites.end()) return it->second;
  }
  const TStringList champs = Decouper(ChampsClePrimaire, ";");
  TStringList groupes;
  for (int32_t i = 1; i <= NbEnregLecture(); ++i) {
    TStringList conditions;
    for (const std::string& champ : champs) {
      conditions.push_back(Format("%s=:%s", champ, NomParametreReference(champ, i)));
    }
    groupes.push_back(Format("(%s)", dal::Assembler(conditions, " AND ")));
  }
  std::string requete = select + " WHERE " + dal::Assembler(groupes, " OR ");
  AdapterRequeteGeneree(requete);
  if (!cle.empty()) {
    std::lock_guard<std::mutex> garde(verrou);
    if (faites.size() >= 512) faites.clear();
    faites.emplace(std::move(cle), requete);
  }
  return requete;
}

void TKELDAL::ParcourirClesReference(
    TKELDataSet& DataSet, const std::string& ChampsClePrimaire, const TStringList& ValeurClesPrimaires,
    const std::function<void(const std::string& Parametre, const TField* Champ, const std::string& Texte)>& Definir) {
  const TStringList champs = Decouper(ChampsClePrimaire, ";");
  for (size_t i = 0; i < ValeurClesPrimaires.size(); ++i) {
    const TStringList valeurs = Decouper(ValeurClesPrimaires[i], SeparateurValeurs);
    for (size_t k = 0; k < champs.size(); ++k) {
      Definir(NomParametreReference(champs[k], static_cast<int32_t>(i + 1)), DataSet.FindField(champs[k]),
              k < valeurs.size() ? valeurs[k] : std::string());
    }
  }
}

void TKELDAL::RefuserReference(TKELDataSet& DataSet) const {
  throw TKELDALException::CreateFmt(
      "Le jeu de données de référence de la table \"%s\" n'a pas été créé par le moteur %s !", DataSet.NomTable(false),
      NomMoteur());
}

std::string TKELDAL::ConstruireRequeteCle(TKELDataSet& DataSet, const std::string& ChampsIndex,
                                          const TValeursChamps& KeyValues, bool Adapter) {
  std::string noms = ChampsIndex;
  TStringList conditions;
  for (const Variant& valeur : KeyValues) {
    const std::string nom = KELChaine::ExtraireEltSyntaxical(noms, ';');
    conditions.push_back(Format("%s=%s", nom, ValeurChamp(DataSet.FieldByName(nom), TexteVariant(valeur), true)));
  }
  std::string requete = ConstruireRequeteSelect(DataSet, "", false) + " WHERE " + dal::Assembler(conditions, " AND ");
  if (Adapter) AdapterRequeteGeneree(requete);
  return requete;
}

bool TKELDAL::ParcourirValeursInsert(
    TKELDataSet& DataSet, const TValeursChamps* ValeurChamps,
    const std::function<bool(const std::string& Colonne, const std::string& Litteral)>& Ajouter) {
  for (const auto& champ : DataSet.Fields()) {
    if (champ->FieldKind() != fkData) continue;
    if (!DataSet.ChampAutoIncForce() && !DataSet.ChampAutoInc().empty() &&
        dal::MemeTexte(champ->FieldName(), DataSet.ChampAutoInc())) {
      continue;
    }
    std::string litteral;
    if (ValeurChamps == nullptr) {
      litteral = RecupererValeurChamp(*champ, true);
    } else {
      const auto i = static_cast<size_t>(champ->Index());
      litteral = ValeurVariant(*champ, i < ValeurChamps->size() ? (*ValeurChamps)[i] : Variant(), true);
    }
    if (!Ajouter(NomChampMotReserve(champ->FieldName()), litteral)) return false;
  }
  return true;
}

// ---- Values of an INSERT without their literal ----------------------------------------------------------

bool TKELDAL::PlanValable(TPlanInsertion& Plan, TKELDataSet& DataSet, TKELDataBase* Base, const std::string& Table) {
  if (Plan.DataSet != &DataSet || Plan.Base != Base || (Base != nullptr && Plan.VersionStructure != Base->VersionStructure()) ||
      Plan.NbChamps != static_cast<size_t>(DataSet.Fields().Count()) || Plan.AutoIncForce != DataSet.ChampAutoIncForce() ||
      Plan.ChampAutoInc != DataSet.ChampAutoInc() || Plan.Table != Table) {
    return false;
  }
  // A field freed and another made in its place, or a field renamed, makes the plan again. Under the stamp the
  // columns were last checked under, no field was added, removed or renamed: each column's field stands where
  // it stood, under its name, and only its kind is read again.
  const uint64_t empreinte = DataSet.Fields().Empreinte();
  const bool memeListe = empreinte == Plan.EmpreinteChamps;
  const auto debut = DataSet.Fields().begin();
  for (const TColonneInsertion& c : Plan.Colonnes) {
    const TField* champ = debut[static_cast<std::ptrdiff_t>(c.Position)].get();
    if (champ->FieldKind() != fkData) return false;
    if (memeListe) continue;
    if (champ != c.Champ || static_cast<size_t>(champ->Index()) != c.Position || champ->FieldName() != c.Nom) {
      return false;
    }
  }
  Plan.EmpreinteChamps = empreinte;
  return true;
}

TKELDAL::TPlanInsertion& TKELDAL::PlanInsertion(TKELDataSet& DataSet) {
  TKELDataBase* base = DataSet.DataBase();
  if (base == nullptr) base = FKELDataBaseReliee;
  const std::string table = DataSet.NomTable(false);
  for (size_t i = 0; i < FPlansInsertion.size(); ++i) {
    if (!PlanValable(*FPlansInsertion[i], DataSet, base, table)) continue;
    if (i > 0) std::rotate(FPlansInsertion.begin(), FPlansInsertion.begin() + static_cast<std::ptrdiff_t>(i),
                           FPlansInsertion.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return *FPlansInsertion.front();
  }
  // A dataset's plan is made again in its own place; a handful of datasets keep theirs.
  std::erase_if(FPlansInsertion, [&](const std::unique_ptr<TPlanInsertion>& p) { return p->DataSet == &DataSet; });
  if (FPlansInsertion.size() >= 16) FPlansInsertion.pop_back();
  auto plan = std::make_unique<TPlanInsertion>();
  plan->DataSet = &DataSet;
  plan->Base = base;
  // The version is read before the rules: a change while they are read makes the plan again next time.
  plan->VersionStructure = base != nullptr ? base->VersionStructure() : 0;
  plan->EmpreinteChamps = DataSet.Fields().Empreinte();
  plan->Table = table;
  plan->NbChamps = static_cast<size_t>(DataSet.Fields().Count());
  plan->ChampAutoInc = DataSet.ChampAutoInc();
  plan->AutoIncForce = DataSet.ChampAutoIncForce();
  plan->TextesLitteraux = EstMoteurMySQL() && FGestionCaractereEchappement;
  for (const auto& champ : DataSet.Fields()) {
    if (champ->FieldKind() != fkData) continue;
    if (!DataSet.ChampAutoIncForce() && !DataSet.ChampAutoInc().empty() &&
        dal::MemeTexte(champ->FieldName(), DataSet.ChampAutoInc())) {
      continue;
    }
    TColonneInsertion c;
    c.Champ = champ.get();
    c.Position = static_cast<size_t>(champ->Index());
    c.Nom = champ->FieldName();
    c.Cle = base != nullptr && base->ChampClePrimaire(table, c.Nom);
    c.VideAutorise = base == nullptr || base->ChaineVideAutorisee(table, c.Nom);
    if (!plan->Ligne.Colonnes.empty()) plan->Ligne.Colonnes += ',';
    plan->Ligne.Colonnes += NomChampMotReserve(c.Nom);
    plan->Colonnes.push_back(std::move(c));
  }
  plan->Ligne.Valeurs.resize(plan->Colonnes.size());
  FPlansInsertion.insert(FPlansInsertion.begin(), std::move(plan));
  return *FPlansInsertion.front();
}

namespace {

bool EstTexteJet(TFieldType type) {
  return type == ftString || type == ftWideString || type == ftMemo || type == ftWideMemo;
}

bool EstEntier(TFieldType type) {
  return type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc || type == ftLargeint;
}

}  // namespace

bool TKELDAL::ChiffresMonnaie(Currency Montant, std::string& Chiffres) {
  const int64_t brut = Montant.Brut();
  uint64_t grandeur = brut < 0 ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  uint64_t significatif = grandeur;
  while (significatif != 0 && significatif % 10 == 0) significatif /= 10;
  if (significatif >= 1000000000000000ULL) return false;
  const uint64_t echelle = static_cast<uint64_t>(Currency::Echelle);
  Chiffres = brut < 0 ? "-" : "";
  Chiffres += std::to_string(grandeur / echelle);
  uint64_t fraction = grandeur % echelle;
  if (fraction != 0) {
    char decimales[5] = {0, 0, 0, 0, 0};
    for (int i = 3; i >= 0; --i, fraction /= 10) decimales[i] = static_cast<char>('0' + fraction % 10);
    int n = 4;
    while (decimales[n - 1] == '0') --n;
    Chiffres += '.';
    Chiffres.append(decimales, static_cast<size_t>(n));
  }
  return true;
}

namespace {

// FloatToStr's digits of a real with "." as mark: its 15 significant digits without trailing zeros, in the
// exponent form from 1E15 and below 1E-4. Between those bounds they are printf's "%.15g" (the same rounding at
// the fifteenth digit, the same choice of form, the same trailing zeros dropped), which to_chars writes without
// FloatToStr's steps; zero and the exponent forms are FloatToStr's own.
void ChiffresReel(double Reel, const TFormatSettings& Point, std::string& Chiffres) {
  if (Reel != 0) {
    char tampon[32];
    const std::to_chars_result fin = std::to_chars(tampon, tampon + sizeof tampon, Reel, std::chars_format::general, 15);
    const size_t n = static_cast<size_t>(fin.ptr - tampon);
    if (fin.ec == std::errc() && std::memchr(tampon, 'e', n) == nullptr) {
      Chiffres.assign(tampon, n);
      return;
    }
  }
  Chiffres = FloatToStr(Reel, Point);
}

// The process settings under which the text way's own round trips (a real and a date-time written, then
// read back) give back what the value holds: the settings of the platform, or the same with "." as mark.
bool ReglagesDeLAllerRetour(const TFormatSettings& r) {
  return (r.DecimalSeparator == ',' || r.DecimalSeparator == '.') && r.DateSeparator == '/' &&
         r.TimeSeparator == ':' && r.ShortDateFormat == "dd/mm/yyyy" && r.LongTimeFormat == "hh:nn:ss";
}

}  // namespace

void TKELDAL::ValeurInsertion(TColonneInsertion& Colonne, const Variant& Valeur, bool TextesLitteraux,
                              TValeurInsertion& Sortie) {
  using TSorte = TValeurInsertion::TSorte;
  TField& champ = *Colonne.Champ;
  const TFieldType type = champ.DataType();
  const auto litteral = [&] {
    if (FRangeeHorsTampon) FRangeeRefusee = true;
    Sortie.Sorte = TSorte::Litteral;
    Sortie.Texte = ValeurVariant(champ, Valeur, true);
  };
  if (Valeur.EstNull()) {
    Sortie.Sorte = TSorte::Null;
    return;
  }
  const Variant::Contenu& contenu = Valeur.Valeur();
  // A text: ValeurChamp's rules of the empty text and of "null", then the text itself (the Jet literal
  // doubles its quotes, which reading it back undoes).
  if (const auto* texte = std::get_if<std::string>(&contenu)) {
    if (TextesLitteraux || !EstTexteJet(type)) return litteral();
    if (texte->empty() && !Colonne.Cle &&
        (!Colonne.VideAutorise || (std::string_view(champ.DefaultExpression()) == "NULL" &&
                                    (FRangeeHorsTampon ? Valeur.EstNull() : champ.IsNull())))) {
      Sortie.Sorte = TSorte::Null;
    } else if (std::string_view(*texte) == "null") {
      Sortie.Sorte = TSorte::Null;
    } else {
      Sortie.Sorte = TSorte::Texte;
      Sortie.Vue = *texte;
    }
    return;
  }
  // An integer writes its digits, a Boolean TRUE or FALSE.
  if (const auto* entier = std::get_if<int64_t>(&contenu)) {
    if (!EstEntier(type)) return litteral();
    Sortie.Sorte = TSorte::Entier;
    Sortie.Entier = *entier;
    return;
  }
  if (const auto* booleen = std::get_if<bool>(&contenu)) {
    if (type != ftBoolean) return litteral();
    Sortie.Sorte = TSorte::Entier;
    Sortie.Entier = *booleen ? 1 : 0;
    return;
  }
  const TFormatSettings& reglages = FormatSettings();
  if (!ReglagesDeLAllerRetour(reglages)) return litteral();
  // A real is written with 15 significant digits and read back, and that real written again: a decimal of 15
  // significant digits reads as a real that writes as the same digits, so the literal holds the first
  // writing's digits, with "." as mark.
  if (const auto* reel = std::get_if<double>(&contenu)) {
    if (type != ftFloat || !std::isfinite(*reel)) return litteral();
    static const TFormatSettings point = [] {
      TFormatSettings r;
      r.DecimalSeparator = '.';
      return r;
    }();
    Sortie.Sorte = TSorte::Nombre;
    // Row after row the same few reals (a rate of 1, a zero; an amount twice in a row): the column's last one
    // and the last one written keep their digits.
    if (Colonne.ReelConnu && std::memcmp(&Colonne.Reel, reel, sizeof(double)) == 0) {
      Sortie.Texte = Colonne.ChiffresReel;
      return;
    }
    thread_local double dernier = 0;
    thread_local std::string chiffres = FloatToStr(0.0, point);
    if (std::memcmp(&dernier, reel, sizeof(double)) != 0) {
      ChiffresReel(*reel, point, chiffres);
      dernier = *reel;
    }
    Sortie.Texte = chiffres;
    Colonne.ReelConnu = true;
    Colonne.Reel = *reel;
    Colonne.ChiffresReel = chiffres;
    return;
  }
  if (const auto* montant = std::get_if<Currency>(&contenu)) {
    if ((type != ftCurrency && type != ftBCD) || !ChiffresMonnaie(*montant, Sortie.Texte)) return litteral();
    Sortie.Sorte = TSorte::Nombre;
    return;
  }
  // A date-time is written "dd/mm/yyyy hh:nn:ss" (without its milliseconds, the time left out at midnight)
  // and read back: the same day and second, rebuilt here, then ValeurChamp's own date rule and the engine's
  // literal. A date before 30/12/1899 or outside the years the text can hold takes the text way.
  if (const auto* date = std::get_if<VarDate>(&contenu)) {
    if ((type != ftDate && type != ftDateTime) || !(date->Valeur >= 0)) return litteral();
    // What follows reads the date alone (the engine's FormaterDateHeure writes from its arguments): the column's
    // last date gives its literal again.
    if (Colonne.DateConnue && std::memcmp(&Colonne.Date, &date->Valeur, sizeof(double)) == 0) {
      Sortie.Sorte = TSorte::Litteral;
      Sortie.Texte = Colonne.LitteralDate;
      return;
    }
    int annee = 0, mois = 0, jour = 0, heure = 0, minute = 0, seconde = 0, milli = 0;
    DecodeDate(date->Valeur, annee, mois, jour);
    DecodeTime(date->Valeur, heure, minute, seconde, milli);
    TDateTime jourLu = 0, heureLue = 0;
    if (annee == 0 || !TryEncodeDate(annee, mois, jour, jourLu) ||
        !TryEncodeTime(heure, minute, seconde, 0, heureLue)) {
      return litteral();
    }
    const TDateTime lue = jourLu + heureLue;
    annee = mois = jour = 0;
    if (static_cast<int64_t>(lue) != 0) DecodeDate(lue, annee, mois, jour);
    Sortie.Sorte = TSorte::Litteral;
    Sortie.Texte = FormaterDateHeure(static_cast<uint16_t>(annee), static_cast<uint16_t>(mois),
                                     static_cast<uint16_t>(jour), lue);
    Colonne.DateConnue = true;
    Colonne.Date = date->Valeur;
    Colonne.LitteralDate = Sortie.Texte;
    return;
  }
  litteral();
}

TKELDAL::TLigneInsertion& TKELDAL::ValeursInsertion(TKELDataSet& DataSet, const TValeursChamps& ValeurChamps) {
  TPlanInsertion& plan = PlanInsertion(DataSet);
  static const Variant NonAssignee;
  const size_t n = plan.Colonnes.size();
  for (size_t k = 0; k < n; ++k) {
    TColonneInsertion& c = plan.Colonnes[k];
    ValeurInsertion(c, c.Position < ValeurChamps.size() ? ValeurChamps[c.Position] : NonAssignee, plan.TextesLitteraux,
                    plan.Ligne.Valeurs[k]);
  }
  return plan.Ligne;
}

std::string TKELDAL::ConstruireRequeteInsert(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  TStringList colonnes;
  TStringList valeurs;
  ParcourirValeursInsert(DataSet, ValeurChamps, [&](const std::string& Colonne, const std::string& Litteral) {
    colonnes.push_back(Colonne);
    valeurs.push_back(Litteral);
    return true;
  });
  // "iNSERT INTO T (C1,...) VALUES (L1,...)", put together without a format (a row's statement).
  std::string requete = "iNSERT INTO " + NomTableMotReserve(DataSet.NomTable(false)) + " (";
  requete.append(dal::Assembler(colonnes, ",")).append(") VALUES (").append(dal::Assembler(valeurs, ",")).append(")");
  AdapterRequeteGeneree(requete);
  return requete;
}

std::string TKELDAL::ConstruireRequeteUpdate(TKELDataSet& DataSet, const std::string& ChampsModifies,
                                             const TValeursChamps& ValeurChamps,
                                             const TStringList& ChampsClePrimaireModifies) {
  TStringList affectations;
  for (const std::string& nom : Decouper(ChampsModifies, ",")) {
    TField* champ = DataSet.FindField(Trim(nom));
    if (champ == nullptr || champ->FieldKind() != fkData) continue;
    if (!DataSet.ChampAutoInc().empty() && dal::MemeTexte(champ->FieldName(), DataSet.ChampAutoInc())) continue;
    const auto i = static_cast<size_t>(champ->Index());
    affectations.push_back(NomChampMotReserve(champ->FieldName()) + " = " +
                           ValeurVariant(*champ, i < ValeurChamps.size() ? ValeurChamps[i] : Variant(), true));
  }
  std::string requete = Format("uPDATE %s SET %s WHERE %s", NomTableMotReserve(DataSet.NomTable(false)),
                               dal::Assembler(affectations, ","),
                               ConditionCle(DataSet, &ValeurChamps, &ChampsClePrimaireModifies));
  AdapterRequeteGeneree(requete);
  return requete;
}

std::string TKELDAL::ConstruireRequeteDelete(TKELDataSet& DataSet) {
  std::string requete = Format("dELETE FROM %s WHERE %s", NomTableMotReserve(DataSet.NomTable(false)),
                               ConditionCle(DataSet, nullptr, nullptr));
  AdapterRequeteGeneree(requete);
  return requete;
}

std::string TKELDAL::ConditionCle(TKELDataSet& DataSet, const TValeursChamps* Valeurs,
                                  const TStringList* ChampsClePrimaireModifies) {
  auto valeur = [&](const TField& champ) {
    const auto i = static_cast<size_t>(champ.Index());
    return Valeurs != nullptr && i < Valeurs->size() ? (*Valeurs)[i] : Variant();
  };
  std::string cle = DataSet.ChampsClePrimaire();
  if (cle.empty()) {
    TKELDataBase* base = DataSet.DataBase();
    if (base != nullptr) cle = base->ObtenirChampsClePrimaire(DataSet.NomTable(false));
  }
  TStringList conditions;
  if (cle.empty()) {
    // Without a key the row is the one holding every value it had before the change: an update names the
    // values kept when its edit began, a delete the current ones.
    const TValeursChamps& avant = DataSet.ValeursAvantModification;
    const bool valeursAvant = Valeurs != nullptr && avant.size() == static_cast<size_t>(DataSet.FieldCount());
    for (const auto& champ : DataSet.Fields()) {
      if (champ->FieldKind() != fkData) continue;
      const auto i = static_cast<size_t>(champ->Index());
      const std::string litteral = valeursAvant        ? ValeurVariant(*champ, avant[i], true)
                                   : Valeurs == nullptr ? RecupererValeurChamp(*champ, true)
                                                        : ValeurVariant(*champ, valeur(*champ), true);
      conditions.push_back(Format("%s = %s", champ->FieldName(), litteral));
    }
    return dal::Assembler(conditions, " AND ");
  }
  for (const std::string& colonne : Decouper(cle, ";")) {
    TField& champ = DataSet.FieldByName(colonne);
    std::string litteral;
    if (Valeurs == nullptr) {
      litteral = RecupererValeurChamp(champ, true);
    } else {
      const std::string* ancienne = nullptr;
      std::string texteAncien;
      for (const std::string& entree : *ChampsClePrimaireModifies) {
        const size_t egal = entree.find('=');
        if (dal::MemeTexte(entree.substr(0, egal), colonne)) {
          texteAncien = egal == std::string::npos ? std::string() : entree.substr(egal + 1);
          ancienne = &texteAncien;
          break;
        }
      }
      if (ancienne != nullptr) {
        litteral = ValeurChamp(champ, *ancienne, true);
      } else {
        const Variant nouvelle = valeur(champ);
        if (nouvelle.EstNull()) {
          if (DataSet.RequestLive()) {
            throw TKELDALException::CreateFmt("Champ clé \"%s\" n'est pas présent dans la requête !", colonne);
          }
          throw EConvertError("Impossible de convertir une variante de type (Null) en type (String)");
        }
        litteral = ValeurChamp(champ, TexteVariant(nouvelle), true);
      }
    }
    conditions.push_back(Format("%s = %s", colonne, litteral));
  }
  return dal::Assembler(conditions, " AND ");
}

void TKELDAL::EnvoyerRequeteInsert(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  EnvoyerRequete(ConstruireRequeteInsert(DataSet, ValeurChamps));
}

void TKELDAL::EnvoyerRequeteUpdate(TKELDataSet& DataSet, const std::string& ChampsModifies,
                                   const TValeursChamps& ValeurChamps, const TStringList& ChampsClePrimaireModifies) {
  EnvoyerRequete(ConstruireRequeteUpdate(DataSet, ChampsModifies, ValeurChamps, ChampsClePrimaireModifies));
}

void TKELDAL::EnvoyerRequeteDelete(TKELDataSet& DataSet) { EnvoyerRequete(ConstruireRequeteDelete(DataSet)); }

void TKELDAL::RemplirChamps(TKELDataSet& DataSet, const std::string& ChampsARemplir) {
  ExecuterSQL(DataSet, ConstruireRequeteSelect(DataSet, ChampsARemplir, false), false, true, false, false);
}

// ---- Loading -----------------------------------------------------------------------------------------------

void TKELDAL::AlimenterDataSet(TKELDataSet& DataSet, bool CreerChampsPersistants) {
  std::unique_ptr<TEvenementsKELDataSet> evenements = DataSet.DesactiverEvenements();
  TDataSource* maitre = DataSet.MasterSource();
  const bool indexActifs = DataSet.IndexesEnabled();
  const bool lectureSeule = DataSet.ReadOnly();
  auto restaurer = [&] {
    DataSet.SetReadOnly(lectureSeule);
    if (maitre != nullptr) DataSet.SetMasterSource(maitre);
    if (indexActifs) DataSet.EnableIndexes();
    if (DataSet.Active()) DataSet.Resync();
    DataSet.ReactiverEvenements(std::move(evenements));
  };
  try {
    if (maitre != nullptr) DataSet.SetMasterSource(nullptr);
    DataSet.DisableIndexes();
    DataSet.SetReadOnly(false);
    ChargerResultat(DataSet, CreerChampsPersistants);
  } catch (...) {
    restaurer();
    throw;
  }
  restaurer();
}

void TKELDAL::RemplirTableDetail(TKELDataSet& DataSet, const std::function<void()>& Copier) {
  const bool lectureSeule = DataSet.ReadOnly();
  DataSet.SetReadOnly(false);
  try {
    if (!DataSet.Active()) DataSet.Open();
    Copier();
  } catch (...) {
    DataSet.SetReadOnly(lectureSeule);
    throw;
  }
  DataSet.SetReadOnly(lectureSeule);
}

void TKELDAL::AjouterLignesLues(TKELDataSet& DataSet, const std::function<void()>& Ajouter) {
  const bool ignorerAutoInc = DataSet.IgnoreAutoIncPopulation();
  const bool versions = DataSet.EnableVersioning();
  DataSet.SetIgnoreAutoIncPopulation(true);
  DataSet.SetEnableVersioning(false);
  DataSet.SetIgnorerAjoutValeurParDefaut(true);
  auto restaurer = [&] {
    DataSet.SetIgnoreAutoIncPopulation(ignorerAutoInc);
    DataSet.SetEnableVersioning(versions);
    DataSet.SetIgnorerAjoutValeurParDefaut(false);
  };
  try {
    Ajouter();
  } catch (...) {
    if (DataSet.State() == dsInsert) DataSet.Cancel();
    restaurer();
    throw;
  }
  restaurer();
}

}  // namespace kel
