// The conversion of an invoicing export into an IN file (CreationFichierIN) and the parsing of its lines,
// which the preview shares. The positions are those of the export's layout, 1-based; a line is a string of
// CP1252 bytes, so a position is a byte offset and each value is decoded once, when it is cut out.
#include <cmath>
#include <map>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "integration/facturation/U_ImportLUMO.h"
#include "integration/interchange/U_TrfEnIN.h"

namespace kel {

namespace {

std::string LitteralLUMO(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// A field of an IN line: the text cut or padded with blanks to its width (in characters).
void ZoneIN(std::string& Ligne, const std::string& Texte, size_t Largeur) {
  const size_t n = utf8::Longueur(Texte);
  if (n >= Largeur) {
    Ligne += utf8::Debut(Texte, Largeur);
  } else {
    Ligne += Texte;
    Ligne.append(Largeur - n, ' ');
  }
}

bool EstBlanc(const std::string& Ligne, size_t Position, size_t Largeur) {
  if (Position > Ligne.size()) return true;
  const std::string brut = Ligne.substr(Position - 1, Largeur);
  return brut.find_first_not_of(' ') == std::string::npos;
}

bool CommencePar(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

// A value as a message shows it: a long value (a field run over by a damaged line) by its start.
std::string ValeurMessage(const std::string& Texte) { return KELChaine::Tronquer(Texte, 40, false); }

// A rate or divisor field: an integer or a decimal number; EConvertError otherwise.
double NombreLUMO(const std::string& Texte) {
  std::string t = Texte;
  for (char& c : t)
    if (c == '.') c = ',';
  double valeur = 0;
  if (!TryStrToFloat(t, valeur) || !std::isfinite(valeur))
    throw EConvertError(Format("'%s' n'est pas une valeur numérique correcte", ValeurMessage(Texte)));
  return valeur;
}

// The integer part of a rate, which the IN line carries on 12 characters.
std::string TauxEntier(double Valeur, const std::string& Texte) {
  const double t = std::trunc(Valeur);
  if (!std::isfinite(t) || std::fabs(t) >= 1e12)
    throw EConvertError(Format("'%s' n'est pas un taux de conversion correct", ValeurMessage(Texte)));
  return std::to_string(static_cast<int64_t>(t));
}

std::string SansBlancs(std::string Texte) {
  std::erase(Texte, ' ');
  return Texte;
}

}  // namespace

void TImportLUMO::NettoyerLigne(std::string& Ligne) {
  for (char& c : Ligne)
    if (c == '\0' || c == '\xA0') c = ' ';
}

std::string TImportLUMO::Champ(const std::string& Ligne, size_t Position, size_t Largeur) {
  if (Position == 0 || Position > Ligne.size()) return std::string();
  return Trim(pagescode::DepuisANSI(std::string_view(Ligne).substr(Position - 1, Largeur)));
}

Currency TImportLUMO::MontantCentiemes(const std::string& Texte) {
  // Fifteen digits at most, as the export's amount fields hold: the hundredths stay inside the currency type.
  constexpr int64_t kCentiemesMax = 999999999999999;
  std::string t = Trim(Texte);
  if (t.empty()) return Currency();
  for (char& c : t)
    if (c == ' ') c = '0';
  int64_t centiemes = 0;
  if (!TryStrToInt64(t, centiemes) || centiemes > kCentiemesMax || centiemes < -kCentiemesMax)
    throw EConvertError(Format("'%s' n'est pas une valeur entière correcte", ValeurMessage(Texte)));
  return Currency::DepuisBrut(centiemes * (Currency::Echelle / 100));
}

// ---- Parsing ------------------------------------------------------------------------------------------------

void TImportLUMO::AnalyserLignePrincipale(const std::string& L, bool AvecDossier) {
  UneLigneTypeE = false;
  NbLot = Champ(L, 4, 10);
  Jal = Champ(L, 782, 4);
  if (Jal.empty()) Jal = Champ(L, 1, 3);

  std::string code, collectif;
  if (!Champ(L, 756, 13).empty()) {
    code = UpperCase(Champ(L, 756, 13));
    collectif = Champ(L, 769, 13);
  } else {
    code = UpperCase(Champ(L, 14, 10));
    collectif = Champ(L, 183, 10);
  }
  // An empty code stays empty: a bare letter would be an account of nobody.
  if (!code.empty() && code[0] != 'C' && code[0] != 'F' && !collectif.empty()) {
    if (CommencePar(collectif, "41"))
      code = "C" + utf8::Debut(code, 12);
    else if (CommencePar(collectif, "40"))
      code = "F" + utf8::Debut(code, 12);
  }
  if (!code.empty() && code[0] >= '1' && code[0] <= '8') code = "G" + code;
  Compte = code;
  LibCpt = Champ(L, 143, 40);

  if (RadioGroupModeInt == 1) {
    LigneEcr = false;
    return;
  }
  DCLigne = L.size() >= 24 ? std::string(1, L[23]) : std::string();
  CodeDC = DCLigne == "D" ? "0" : "1";
  LigneEcr = !EstBlanc(L, 91, 8);
  if (LigneEcr) EcritureDansFichier = true;

  std::string libelle = Champ(L, 41, 50);
  if (libelle.empty()) libelle = Trim(EditLibDef);
  if (libelle.empty()) libelle = " ";
  LibEcr = libelle;  // the interchange writer turns it into the OEM code page
  LibEcrKbm = libelle;

  AnEcr = Champ(L, 93, 2);
  MoisEcr = Champ(L, 95, 2);
  JourEcr = Champ(L, 97, 2);
  AnEch = Champ(L, 103, 2);
  MoisEch = Champ(L, 105, 2);
  JourEch = Champ(L, 107, 2);
  EcheanceDansLigne = !JourEch.empty() && JourEch != "00";
  Piece = Champ(L, 109, 16);

  Monnaie = "E";
  const std::string iso = Champ(L, 203, 3);
  if (!iso.empty()) Monnaie = CodeMonnaie(iso);

  const std::string taux = Champ(L, 553, 10);
  if (Monnaie != "E" && !taux.empty() && taux != "0") {
    TauxConvert = TauxEntier(NombreLUMO(taux) / 10, taux);
  } else {
    TauxConvert.clear();
    Monnaie = "E";
  }
  const std::string diviseur = Champ(L, 564, 10);
  if (!diviseur.empty() && Champ(L, 563, 1) == "O" && Monnaie != "E") {
    const double d = NombreLUMO(diviseur);
    if (d == 0) throw EConvertError("le diviseur du taux de conversion est nul.");
    TauxConvert = TauxEntier(NombreLUMO(TauxConvert) / d, diviseur);
  }

  Montant = MontantCentiemes(Monnaie != "E" && !TauxConvert.empty() ? Champ(L, 206, 15) : Champ(L, 25, 15));
  if (Montant < Currency()) {
    Montant = -Montant;
    CodeDC = CodeDC == "0" ? "2" : "3";
  }

  const std::string ged = Champ(L, 741, 10);
  CodeEcrGed = ged.empty() ? std::string() : "GED;" + ged;
  CodeLeGed = CodeEcrGed;

  TauxTVA = Champ(L, 751, 5);
  DateTVA.clear();
  if (AvecDossier && EstNumerique(TauxTVA, false)) DateTVA = DateTVAPourTaux(TauxTVA);

  const std::string reg = Champ(L, 830, 1);
  if (!reg.empty()) {
    if (reg == "A")
      CodeReg = "B";
    else if (reg == "R" || std::string("CELNOPTV").find(reg) != std::string::npos)
      CodeReg = reg;
    else
      CodeReg = "R";
  } else {
    const std::string mode = Champ(L, 140, 3);
    if (mode.empty())
      CodeReg.clear();
    else if (mode == EditCodePrel)
      CodeReg = "P";
    else if (mode == EditCodeLcr)
      CodeReg = "L";
    else
      CodeReg = "R";
  }

  const std::string guid = Champ(L, 972, 36);
  if (!guid.empty()) {
    try {
      const std::string date = KELDateHeure::ConvertirChaineBaseEnChaineDate(Champ(L, 1008, 8));
      if (FFacturesPA.insert(Piece).second) DictionaireFacturePA.push_back({Piece, TInfoFacturePA{guid, date}});
    } catch (const std::exception& e) {
      KELLog::Ecrire("TFormImportLUMO", "Erreur lors de la récupération de la facture PA : " + MessageException(e));
    }
  }
}

void TImportLUMO::AnalyserEcheance(const std::string& L) {
  AnEchTypeE = Champ(L, 5, 2);
  MoisEchTypeE = Champ(L, 7, 2);
  JourEchTypeE = Champ(L, 9, 2);
  MontantTypeE = MontantCentiemes(Champ(L, 11, 15));
  const std::string code = Champ(L, 26, 1);
  if (code == "A")
    CodeRegTypeE = "B";
  else if (!code.empty() && std::string("CELNOPTV").find(code) != std::string::npos)
    CodeRegTypeE = code;
  else
    CodeRegTypeE.clear();
}

// ---- Lookups, each read once per conversion -------------------------------------------------------------------

bool TImportLUMO::JournalEnModePiece(const std::string& Code) {
  auto it = FJournauxPiece.find(Code);
  if (it != FJournauxPiece.end()) return it->second;
  const bool piece = KELBdd::ExisteClause("DB_D_COMPTA", "JOURNAL",
                                          "WHERE JNL_CODE = " + LitteralLUMO(Code) + " AND JNL_TYPE = " + LitteralLUMO("P"));
  FJournauxPiece[Code] = piece;
  return piece;
}

std::string TImportLUMO::CodeMonnaie(const std::string& Iso) {
  auto it = FMonnaies.find(Iso);
  if (it != FMonnaies.end()) return it->second;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PARITES_CODE FROM PARITES WHERE PARITES_ISO = " + LitteralLUMO(Iso));
  const std::string code = q->Eof() ? utf8::Debut(Iso, 1) : q->FieldByName("PARITES_CODE").AsString();
  FMonnaies[Iso] = code;
  return code;
}

std::string TImportLUMO::DateTVAPourTaux(const std::string& Taux) {
  if (!FTauxTVA) {
    FTauxTVA.emplace();
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_TAUX, TVA_DATE_VALIDITE FROM TVA ORDER BY TVA_ID");
    for (; !q->Eof(); q->Next())
      FTauxTVA->push_back({q->FieldByName("TVA_TAUX").AsFloat(),
                           q->FieldByName("TVA_DATE_VALIDITE").IsNull() ? 0 : q->FieldByName("TVA_DATE_VALIDITE").AsDateTime()});
  }
  const double taux = StrToFloat(Taux) / 100;
  for (const auto& [t, date] : *FTauxTVA)
    if (std::fabs(t - taux) < 1e-9 && date != 0) return FormatDateTime("yyyymmdd", date);
  return std::string();
}

// ---- Writing ---------------------------------------------------------------------------------------------------

void TImportLUMO::EcrireLigneIN(TEcrivainIN& F, const std::string& Ligne) {
  F.EcrireLigne(Ligne);
  LignesSourceIN.push_back(FLigneSource);
}

void TImportLUMO::OuvrirBloc(TEcrivainIN& F) { EcrireLigneIN(F, ModeIntPiece ? "199" : "100"); }

void TImportLUMO::EcrireLigneEcriture(TEcrivainIN& F) {
  std::string l;
  l.reserve(660);
  l += "200";
  ZoneIN(l, AnEcr + MoisEcr + JourEcr, 6);
  ZoneIN(l, "", 5);
  ZoneIN(l, LibEcr, 32);
  ZoneIN(l, Compte, 13);
  ZoneIN(l, CodeDC, 1);
  l += TTrfEnIn::FormaterMontantIN(CurrToStr(Montant), 12);
  ZoneIN(l, "", 6);
  ZoneIN(l, CodeReg, 2);
  ZoneIN(l, "", 1);
  l += "0";
  ZoneIN(l, "", 12);
  ZoneIN(l, LibCpt, 30);
  ZoneIN(l, Jal, 4);
  ZoneIN(l, "", 26);
  ZoneIN(l, Monnaie, 1);
  ZoneIN(l, "", 17);
  const size_t n = utf8::Longueur(Piece);
  ZoneIN(l, n > 8 ? utf8::Milieu(Piece, n - 8, 8) : Piece, 8);
  ZoneIN(l, "", 212);
  ZoneIN(l, CodeEcrGed, 32);
  ZoneIN(l, CodeLeGed, 32);
  ZoneIN(l, CodeAna1, 20);
  ZoneIN(l, CodeAna2, 20);
  ZoneIN(l, CodeAna3, 20);
  ZoneIN(l, TauxConvert, 12);
  ZoneIN(l, Piece, 16);
  ZoneIN(l, DateTVA, 8);
  ZoneIN(l, "", 48);
  ZoneIN(l, LibEcr, 50);
  EcrireLigneIN(F, l);
}

void TImportLUMO::EcrireEcheance(TEcrivainIN& F) {
  if (MontantTypeE == Currency()) return;
  const Currency absolu = MontantTypeE < Currency() ? -MontantTypeE : MontantTypeE;
  std::string l = "E";
  ZoneIN(l, AnEchTypeE, 2);
  ZoneIN(l, MoisEchTypeE, 2);
  ZoneIN(l, JourEchTypeE, 2);
  l += TTrfEnIn::FormaterMontantIN(CurrToStr(absolu), 12);
  ZoneIN(l, CodeRegTypeE, 2);
  EcrireLigneIN(F, l);
  UneLigneTypeE = true;
}

// The due date a main line carries itself, written when no "#E" record followed it. It takes the amount of
// that line, not the amount of a split or analytic line written after it.
void TImportLUMO::EcrireEcheanceDeLaLigne(TEcrivainIN& F) {
  const int32_t source = FLigneSource;
  FLigneSource = FLigneEcriture;
  AnEchTypeE = AnEch;
  MoisEchTypeE = MoisEch;
  JourEchTypeE = JourEch;
  MontantTypeE = MontantLigne;
  CodeRegTypeE = CodeReg;
  EcrireEcheance(F);
  FLigneSource = source;
}

void TImportLUMO::EtapesLigneEcriture(TEcrivainIN& F, const std::string& L, int32_t NumLigne) {
  ModeIntPiece = JournalEnModePiece(Jal);
  int32_t annee = 0, mois = 0, jour = 0;
  DateEcrValide = TryStrToInt(AnEcr, annee) && TryStrToInt(MoisEcr, mois) && TryStrToInt(JourEcr, jour) &&
                  annee >= 0 && mois > 0 && jour > 0 &&
                  KELDateHeure::VerifDate(static_cast<uint16_t>(2000 + annee), static_cast<uint16_t>(mois),
                                          static_cast<uint16_t>(jour));
  if (!DateEcrValide) ListeErreurBloquante.push_back(Format("Ligne %d : Date d'écriture non valide.", NumLigne));
  if (DCLigne != "D" && DCLigne != "C")
    ListeErreurBloquante.push_back(Format("Ligne %d : Code Débit/Crédit non valide.", NumLigne));
  DateInfN = false;
  int32_t annee4 = 0;
  TDateTime date = 0;
  if (DateEcrValide && TryStrToInt(Champ(L, 91, 4), annee4) && TryEncodeDate(annee4, mois, jour, date) &&
      date < DebutExercice()) {
    ListeErreurs.Ajouter(Format("- L'écriture %s du journal %s, a une date inférieure au début d'exercice !", Piece, Jal));
    DateInfN = true;
  }

  const auto rouvrir = [&] {
    EcrireLigneIN(F, "3");
    OuvrirBloc(F);
  };
  if (PremiereEcriture) {
    PremiereEcriture = false;
    JnlPrec = Jal;
    AAPrec = AnEcr;
    MMPrec = MoisEcr;
    LotPrec = NbLot;
    MonnaiePrec = Monnaie;
  }
  if (Jal != JnlPrec || AnEcr != AAPrec || MoisEcr != MMPrec) {
    rouvrir();
    JnlPrec = Jal;
    AAPrec = AnEcr;
    MMPrec = MoisEcr;
    LotPrec = NbLot;
    MonnaiePrec = Monnaie;
    ComptePrec = Compte;
  }
  if (ModeIntPiece)
    CodeLeGed.clear();
  else
    CodeEcrGed.clear();
  const bool clientQuib = CabinetAvecClientQuib(CodeCabinetEnCours());
  if (NbLot != LotPrec && !clientQuib) {
    rouvrir();
    LotPrec = NbLot;
    MonnaiePrec = Monnaie;
  }
  if (Monnaie != MonnaiePrec) {
    rouvrir();
    MonnaiePrec = Monnaie;
  }
  if ((Compte[0] == 'C' || Compte[0] == 'F') && CheckBoxRuptAutoEcrCptTier && clientQuib) {
    if (!RuptureTiers)
      RuptureTiers = true;
    else if (Compte != ComptePrec)
      rouvrir();
  }
  ComptePrec = Compte;
  CodeAna1.clear();
  CodeAna2.clear();
  CodeAna3.clear();
  EcrireLigneEcriture(F);
  FLigneEcriture = NumLigne;
  MontantLigne = Montant;
  if (!EstBlanc(L, 1025, 20)) FVentilations = TLigneGardee{L, Montant, NumLigne};
}

void TImportLUMO::EcrireVentilations(TEcrivainIN& F) {
  const TLigneGardee gardee = std::move(*FVentilations);
  FVentilations.reset();
  const std::string& L = gardee.Ligne;
  // Every slot is read before any is written: a slot that cannot be read refuses the line's splits whole.
  std::vector<std::pair<std::string, Currency>> parts;
  try {
    for (size_t k = 1; k <= 50; ++k) {
      const size_t debut = 1025 + 100 * (k - 1);
      const std::string code = Champ(L, debut, 20);
      if (code.empty()) continue;
      const Currency montant = MontantCentiemes(Champ(L, debut + 70, 15));
      parts.emplace_back(code, montant < Currency() ? -montant : montant);
    }
  } catch (const EConvertError& e) {
    ListeErreurBloquante.push_back(Format("Ligne %d : %s", gardee.NumLigne, MessageException(e)));
    return;
  }
  Compte = "X";
  const int32_t source = FLigneSource;
  FLigneSource = gardee.NumLigne;
  for (const auto& [code, montant] : parts) {
    CodeAna1 = code;
    Montant = montant;
    EcrireLigneEcriture(F);
  }
  FLigneSource = source;
}

void TImportLUMO::TraiterAnalytique(TEcrivainIN& F, const std::string& L) {
  CodeAna1 = SansBlancs(Champ(L, 3, 20));
  LibAna1 = Champ(L, 23, 64);
  CodeAna2 = SansBlancs(Champ(L, 87, 20));
  LibAna2 = Champ(L, 107, 64);
  CodeAna3 = SansBlancs(Champ(L, 171, 20));
  LibAna3 = Champ(L, 191, 64);
  const Currency montant = MontantCentiemes(Champ(L, 255, 15));
  Montant = montant < Currency() ? -montant : montant;
  Compte = "X";
  const int32_t niveaux = NombreNiveauxAna();
  FMisesAJourDossier.push_back([this, niveaux, c1 = CodeAna1, c2 = CodeAna2, c3 = CodeAna3, l1 = LibAna1, l2 = LibAna2,
                                l3 = LibAna3] {
    const auto absente = [](const std::string& N1, const std::string& N2, const std::string& N3) {
      const auto cle = [](const char* Colonne, const std::string& Code) {
        return Code.empty() ? Format("(%s = '' OR %s IS NULL)", Colonne, Colonne)
                            : std::string(Colonne) + " = " + LitteralLUMO(Code);
      };
      return !KELBdd::ExisteClause("DB_D_COMPTA", "SECTION_ANA",
                                   "WHERE " + cle("SEC_N1", N1) + " AND " + cle("SEC_N2", N2) + " AND " + cle("SEC_N3", N3));
    };
    if (absente(c1, "", "")) CreerSectionAna(l1, c1, "", "");
    if (!c2.empty() && niveaux >= 2 && absente(c1, c2, "")) CreerSectionAna(l2, c1, c2, "");
    if (!c3.empty() && niveaux >= 3 && absente(c1, c2, c3)) CreerSectionAna(l3, c1, c2, c3);
  });
  EcrireLigneEcriture(F);
}

void TImportLUMO::CreationFichierIN(TEcrivainIN& F) {
  // The export is read in the ANSI code page: one re-encoded to UTF-8 would give other letters and, in its
  // amounts' columns, other positions. It is refused whole.
  if (TLecteurIN::SembleUTF8(CheminFichierImport)) {
    ListeErreurBloquante.push_back(MessageFichierUTF8(KELFichier::TrouverSansCasse(CheminFichierImport), AttenduANSI));
    return;
  }
  TLecteurIN lecteur(CheminFichierImport);
  lecteur.SetCRIsoleDansLigne(true);
  // The dossier's updates wait for the end of the file: a file refused for a blocking error leaves nothing
  // of itself in the dossier, and neither does a conversion that fails.
  FMisesAJourDossier.clear();
  struct TAbandon {
    std::vector<std::function<void()>>& MisesAJour;
    ~TAbandon() { MisesAJour.clear(); }
  } abandon{FMisesAJourDossier};
  const size_t bloquantesAvant = ListeErreurBloquante.size();
  DictionaireFacturePA.clear();
  FFacturesPA.clear();
  EcritureDansFichier = false;
  RuptureTiers = false;
  ComptePrec.clear();
  LotPrec.clear();
  JnlPrec.clear();
  AAPrec.clear();
  MMPrec.clear();
  MonnaiePrec.clear();
  PremiereEcriture = true;
  // The first block's opening goes with the export's first line.
  LignesSourceIN.clear();
  FLigneSource = 1;
  FLigneEcriture = 0;
  OuvrirBloc(F);
  PremiereLigne = true;
  FClientsEncaissement.reset();
  FFournisseursEncaissement.reset();
  FJournauxPiece.clear();
  FMonnaies.clear();
  FTauxTVA.reset();
  FVentilations.reset();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE FROM JOURNAL WHERE JNL_NATURE = 1");
    JournalNature1 = q->Eof() ? "HA" : q->FieldByName("JNL_CODE").AsString();
  }
  ChargerCacheBanques();
  const int32_t total = TLecteurIN::CompterLignes(CheminFichierImport);

  // The shortest lines of each kind read so far (a main line, or its sub-record's mark): the export writes every
  // line of a kind to its whole width.
  std::map<std::string, size_t> largeurs;
  std::string ligne;
  while (lecteur.LireLigne(ligne)) {
    const int32_t num = lecteur.NumeroLigne();
    FLigneSource = num;
    NettoyerLigne(ligne);
    const std::string debut = ligne.substr(0, 2);
    if (FVentilations && debut != "#A") EcrireVentilations(F);
    if (Trim(ligne).empty()) {
      if (Progression) Progression(num, total);
      continue;
    }
    // A line that cannot be read is a blocking error: it refuses the file, and nothing is read from it.
    if (ContientCRIsole(ligne)) {
      ListeErreurBloquante.push_back(Format("Ligne %d : %s", num, MessageCRIsole));
      if (Progression) Progression(num, total);
      continue;
    }
    const bool principale = debut != "#E" && debut != "#A" && debut != "#B" && debut != "#M";
    // So is the file's last line, which no line end closes, when it is shorter than the lines of its kind before
    // it: the file was cut in it.
    const std::string genre = principale ? std::string() : debut;
    const auto largeur = largeurs.find(genre);
    if (lecteur.DerniereLigneSansFin() && largeur != largeurs.end() && ligne.size() < largeur->second) {
      ListeErreurBloquante.push_back(Format("Ligne %d : %s", num, MessageLigneCoupee));
      if (Progression) Progression(num, total);
      continue;
    }
    if (largeur == largeurs.end()) largeurs.emplace(genre, ligne.size());
    else largeur->second = std::min(largeur->second, ligne.size());
    try {
      if (principale) {
        if (EcheanceDansLigne && !UneLigneTypeE && !PremiereLigne) EcrireEcheanceDeLaLigne(F);
        PremiereLigne = false;
        AnalyserLignePrincipale(ligne, true);
      } else if (debut == "#E") {
        AnalyserEcheance(ligne);
      }
      if (debut == "#A" && NombreNiveauxAna() >= 1) {
        // The records replace the split slots of their main line.
        FVentilations.reset();
        TraiterAnalytique(F, ligne);
      }
    } catch (const EConvertError& e) {
      // The message names the line, as the file's reader sees it; the reading goes on, so that every faulty
      // line is listed, and the file is refused.
      ListeErreurBloquante.push_back(Format("Ligne %d : %s", num, MessageException(e)));
      if (principale) LigneEcr = false;
      if (Progression) Progression(num, total);
      continue;
    }
    if (debut != "#B") TiersMAJ = false;
    if (Jal == "#HA") Jal = JournalNature1;

    if (debut == "#A") {
      FVentilations.reset();
    } else if (debut == "#E") {
      EcrireEcheance(F);
    } else if (debut == "#B") {
      if (TiersMAJ) FMisesAJourDossier.push_back([this, ligne] { AppliquerBanque(ligne); });
    } else if (debut == "#M") {
      if (MajAdrMailRelance) {
        FMisesAJourDossier.push_back([this, ligne] { AppliquerMailRelance(ligne); });
        MajAdrMailRelance = false;
      }
    } else {
      if (!Jal.empty() && !Compte.empty() && LigneEcr) EtapesLigneEcriture(F, ligne, num);
      if (!Compte.empty() && (!LigneEcr || (!Jal.empty() && !Champ(ligne, 143, 40).empty()))) {
        // The name the update gives a customer without one is the line's from now on (the split and
        // analytic lines written after it carry it).
        if (LibCpt.empty() && Compte[0] != 'G' && !DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_REL_DOSSIER").AsBoolean())
          LibCpt = Compte;
        FMisesAJourDossier.push_back([this, ligne, compte = Compte, libCpt = LibCpt] {
          Compte = compte;
          LibCpt = libCpt;
          MettreAJourTiers(ligne);
        });
        TiersMAJ = true;
        MajAdrMailRelance = true;
      }
    }
    if (Progression) Progression(num, total);
  }
  if (FVentilations) EcrireVentilations(F);
  if (!DateInfN && EcheanceDansLigne && !UneLigneTypeE && !PremiereLigne) EcrireEcheanceDeLaLigne(F);
  EcrireLigneIN(F, "3");
  if (ListeErreurBloquante.size() != bloquantesAvant) return;
  // In the file's order, as each line would have written them, in one store transaction: a failure part-way
  // leaves nothing of the file either (where the store offers none, what was written before it stays). The
  // current account and name are the last line's again afterwards, for the next conversion of this window.
  const std::string compte = Compte, libCpt = LibCpt;
  TTransactionEcriture fichier(DataModuleBDDCompta().DatabaseD_COMPTA());
  for (const std::function<void()>& miseAJour : FMisesAJourDossier) miseAJour();
  fichier.Valider();
  Compte = compte;
  LibCpt = libCpt;
}

}  // namespace kel
